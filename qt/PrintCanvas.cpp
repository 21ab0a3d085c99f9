#include "PrintCanvas.h"

#include "Form1Settings.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace tarvex {
namespace {

QString qtText(TextView text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

} // namespace

PrintCanvas::PrintCanvas(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("printCanvas"));
    setAccessibleName(QString::fromUtf16(form1::printedTextName));
    setFocusPolicy(Qt::NoFocus);
}

int PrintCanvas::maximumLineAdvance() const
{
    return form1::pixels(form1::maximumLineAdvance, logicalDpiY());
}

int PrintCanvas::lineAdvance() const
{
    return std::min(fontMetrics().lineSpacing(), maximumLineAdvance());
}

void PrintCanvas::written(std::size_t at, TextView text)
{
    update();
    QAccessibleTextInsertEvent event(this, int(at), qtText(text));
    QAccessible::updateAccessibility(&event);
}

void PrintCanvas::lineEnded(std::size_t at)
{
    update();
    QAccessibleTextInsertEvent event(this, int(at), QStringLiteral("\n"));
    QAccessible::updateAccessibility(&event);
}

void PrintCanvas::erased(TextView removed)
{
    update();
    if (!removed.empty()) {
        QAccessibleTextRemoveEvent event(this, 0, qtText(removed));
        QAccessible::updateAccessibility(&event);
    }
}

void PrintCanvas::announce(TextView what)
{
    emit announced(qtText(what));
}

QString PrintCanvas::printedText() const
{
    return qtText(printed().text());
}

QStringList PrintCanvas::finishedLines() const
{
    QStringList lines;
    for (TextView line : printed().finishedLines())
        lines << qtText(line);
    return lines;
}

void PrintCanvas::paintEvent(QPaintEvent *)
{
    // An empty surface needs no font: this keeps loading it off start-up.
    const PrintedText &printed = this->printed();
    if (printed.empty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const int advance = lineAdvance();
    int baseline = fontMetrics().ascent();
    for (TextView line : printed.finishedLines()) {
        painter.drawText(0, baseline, qtText(line));
        baseline += advance;
    }
    painter.drawText(0, baseline, qtText(printed.currentLine()));
}

} // namespace tarvex
