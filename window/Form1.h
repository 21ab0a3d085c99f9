#pragma once

#include "Form1Settings.h"
#include "ModalInputDialog.h"
#include "Module1.h"

#include <QPoint>
#include <QWidget>

class QPushButton;

namespace tarvex {

class PrintCanvas;

// The program's one window: fixed size, centred on the screen and kept
// there, with the button Command1 in its top-right corner and the print
// surface beneath it. Each activation of the button (click, Return, Space)
// runs the click handler once.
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

    // Where the client area belongs: such that the window, frame included,
    // is centred on its screen.
    QPoint homePosition() const;

public slots:
    void Command1_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeAt(const QPoint &clientPosition);
    // Moves back home once the event loop is free, unless already there or on the way.
    void returnHomeLater();
    void returnHome();

    Module1 &module_;
    PrintCanvas *canvas_;
    QPushButton *command1_;
    ModalInputDialog dialog_;
    bool handlingClick_ = false;
    bool centredWithFrame_ = false;
    bool returnHomePending_ = false;
    int unsuccessfulReturns_ = 0;
};

} // namespace tarvex
