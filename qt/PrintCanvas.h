#pragma once

#include "PrintSurface.h"
#include "PrintedText.h"

#include <QString>
#include <QStringList>
#include <QWidget>

namespace tarvex {

// The form's print surface: a widget that fills the client area beneath the
// button and draws the printed lines from the top-left corner, one line of
// its font per line. It keeps what it printed and paints it again whenever
// the window is exposed, so results survive a dialog, another window or
// minimising. The lines are also its accessible text, and it says when a
// result (the lines up to an empty one) has been printed and when it has been
// cleared, for screen readers to announce.
class PrintCanvas : public QWidget, public PrintSurface {
    Q_OBJECT

public:
    explicit PrintCanvas(QWidget *parent = nullptr);

    void write(TextView text) override;
    void endLine() override;
    void clear() override;

    // Everything printed: finished lines, each followed by a line feed, then
    // the line in progress.
    QString printedText() const;
    int printedLength() const { return int(printed_.length()); }
    QStringList finishedLines() const;
    // Thirty lines must fit the client area's height: a line advances by the
    // font's line spacing, but never more than a thirtieth of the height.
    int maximumLineAdvance() const;
    int lineAdvance() const;

signals:
    void resultPrinted(const QString &lines);
    void cleared();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PrintedText printed_;
};

} // namespace tarvex
