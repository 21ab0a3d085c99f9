#pragma once

#include "Form1Settings.h"
#include "ModalInputDialog.h"
#include "Module1.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>

class QPushButton;

namespace tarvex {

class FrameExtents;
class PrintCanvas;
class ResultAnnouncer;

// The program's one window: fixed size, centred on the screen and kept
// there, with the button Command1 in its top-right corner and the print
// surface beneath it. Each activation of the button (click, Return, Space)
// runs the click handler once.
//
// Whatever a window manager does to it, the window goes back: once moves
// have been quiet for a moment to its place, from a maximized or full-screen
// state to the normal one, and to its fixed size.
class Form1 : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize clientSize{form1::pixels(form1::clientWidth), form1::pixels(form1::clientHeight)};
    static constexpr QRect command1Geometry{
        form1::pixels(form1::command1Place.left), form1::pixels(form1::command1Place.top),
        form1::pixels(form1::command1Place.width), form1::pixels(form1::command1Place.height)};

    explicit Form1(Module1 &module, QWidget *parent = nullptr);

    QPushButton *command1() const { return command1_; }
    PrintCanvas *printCanvas() const { return canvas_; }
    ResultAnnouncer *announcer() const { return announcer_; }

    // Where the client area belongs: such that the window, frame included,
    // is centred on its screen.
    QPoint homePosition() const;

    // How long moves must have stopped before the window goes back: an
    // interactive move is not fought, and a window manager that keeps
    // moving the window wins a round, never the rest of the process.
    static constexpr int quietBeforeReturn = 300; // milliseconds

public slots:
    void Command1_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeAt(const QPoint &clientPosition);
    // In the normal state, at the fixed size and in its place.
    bool isHome() const;
    // Back to the normal state, the fixed size and home once the event loop
    // is free, unless already there or on the way.
    void returnHomeLater();
    void returnHome();

    Module1 &module_;
    PrintCanvas *canvas_;
    QPushButton *command1_;
    ResultAnnouncer *announcer_;
    ModalInputDialog dialog_;
    FrameExtents *frameExtents_;
    QTimer movesQuiet_;
    bool handlingClick_ = false;
    bool centredWithFrame_ = false;
    bool returnHomePending_ = false;
};

} // namespace tarvex
