#pragma once

#include "Form1Settings.h"
#include "ModalInputDialog.h"
#include "Module1.h"
#include "WindowPlacement.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <memory>

class QPushButton;
class QScreen;

namespace tarvex {

class BlockedCloseFilter;
class FrameExtents;
class PrintCanvas;
class ResultAnnouncer;
class WaylandWindowStates;

// The program's one window: fixed size, centred on the primary monitor and
// kept there, with the button Command1 in its top-right corner and the print
// surface beneath it. Each activation of the button (click, Return, Space)
// runs the click handler once.
//
// The settings' twips are scaled with the screen's logical DPI, so that the
// window, the button and the fonts (in points) always grow together.
// Whatever a window manager does to it, the window goes back as
// WindowPlacement decides: to its place, from a maximized or full-screen
// state to the normal one, and to its fixed size. It follows changes of the
// screens, their work areas and their scale.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(Module1 &module, QWidget *parent = nullptr);
    ~Form1() override;

    QPushButton *command1() const { return command1_; }
    PrintCanvas *printCanvas() const { return canvas_; }
    ResultAnnouncer *announcer() const { return announcer_; }

    // The logical dots per inch the window is laid out for, and the client
    // area's fixed size there.
    int dotsPerInch() const { return dotsPerInch_; }
    QSize clientSize() const;

    // Where the client area belongs: such that the window, frame included,
    // is centred on the primary monitor, inside its work area.
    QPoint homePosition() const;
    // The policy's state, for tests: whether the window rests away from home.
    const WindowPlacement &placement() const { return placement_; }

public slots:
    void Command1_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layOut();
    void followScreen(QScreen *screen);
    void placeAt(const QPoint &clientPosition);
    // In the normal state, at the fixed size and, where the platform lets a
    // window place itself, in its place.
    bool isHome() const;
    void take(WindowPlacement::Step step);
    void homeChanged();
    // Back to the normal state, the fixed size and home once the event loop
    // is free, unless already on the way.
    void returnHomeLater();
    void returnHome();

    Module1 &module_;
    PrintCanvas *canvas_;
    QPushButton *command1_;
    ResultAnnouncer *announcer_;
    ModalInputDialog dialog_;
    std::unique_ptr<BlockedCloseFilter> blockedClose_;
    FrameExtents *frameExtents_;
    WaylandWindowStates *waylandStates_ = nullptr;
    WindowPlacement placement_;
    QTimer movesQuiet_;
    QScreen *followedScreen_ = nullptr;
    int dotsPerInch_ = form1::dotsPerInch;
    // Wayland places windows itself and tells a client nothing of where.
    bool canPlaceItself_ = true;
    bool handlingClick_ = false;
    bool centredWithFrame_ = false;
    bool returnHomePending_ = false;
};

} // namespace tarvex
