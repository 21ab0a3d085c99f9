#pragma once

#include "ActivationGate.h"
#include "Form1Placement.h"
#include "ModalInputDialog.h"
#include "Module1.h"

#include <QPoint>
#include <QWidget>

#include <memory>

class QPushButton;

namespace tarvex {

class BlockedCloseFilter;
class PrintCanvas;
class ResultAnnouncer;

// The program's one window: fixed size, centred on the primary monitor and
// kept there, with the button Command1 in its top-right corner and the print
// surface beneath it. Each activation of the button (click, Return, Space)
// runs the click handler once.
//
// The settings' twips are scaled with the screen's logical DPI, so that the
// window, the button and the fonts (in points) always grow together. Where
// the window is and how it goes back is Form1Placement's; one activation at
// a time, and a close during one, ActivationGate's.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(Module1 &module, QWidget *parent = nullptr);
    ~Form1() override;

    QPushButton *command1() const { return command1_; }
    PrintCanvas *printCanvas() const { return canvas_; }

    // The logical dots per inch the window is laid out for, the client
    // area's fixed size there, and where the client area belongs.
    int dotsPerInch() const { return placement_->dotsPerInch(); }
    QSize clientSize() const { return placement_->clientSize(); }
    QPoint homePosition() const { return placement_->homePosition(); }

public slots:
    void Command1_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layOut(int dotsPerInch);
    void endProgram();

    Module1 &module_;
    PrintCanvas *canvas_;
    QPushButton *command1_;
    ResultAnnouncer *announcer_;
    ActivationGate gate_;
    ModalInputDialog dialog_;
    std::unique_ptr<BlockedCloseFilter> blockedClose_;
    Form1Placement *placement_;
    bool firstPaint_ = true;
};

} // namespace tarvex
