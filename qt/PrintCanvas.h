#pragma once

#include "PrintedTextSurface.h"

#include <QString>
#include <QStringList>
#include <QWidget>

namespace tarvex {

// The form's print surface: a widget that fills the client area beneath the
// button and draws the printed lines from the top-left corner, one line of
// its font per line. It keeps what it printed and paints it again whenever
// the window is exposed, so results survive a dialog, another window or
// minimising. The lines are also its accessible text, and it says what
// screen readers are to announce (each result, the clearing).
class PrintCanvas : public QWidget, public PrintedTextSurface {
    Q_OBJECT

public:
    explicit PrintCanvas(QWidget *parent = nullptr);

    // Everything printed: finished lines, each followed by a line feed, then
    // the line in progress.
    QString printedText() const;
    QStringList finishedLines() const;
    // Thirty lines must fit the client area's height: a line advances by the
    // font's line spacing, but never more than a thirtieth of the height.
    int maximumLineAdvance() const;
    int lineAdvance() const;

signals:
    // What screen readers are to say now: a result's lines, or the clearing.
    void announced(const QString &what);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void written(std::size_t at, TextView text) override;
    void lineEnded(std::size_t at) override;
    void erased(TextView removed) override;
    void announce(TextView what) override;
};

} // namespace tarvex
