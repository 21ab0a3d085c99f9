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

void PrintCanvas::write(TextView text)
{
    if (text.empty())
        return;
    const int position = printedLength();
    printed_.write(text);
    update();
    QAccessibleTextInsertEvent event(this, position, qtText(text));
    QAccessible::updateAccessibility(&event);
}

void PrintCanvas::endLine()
{
    const int position = printedLength();
    const std::optional<Text> result = printed_.endLine();
    update();
    QAccessibleTextInsertEvent event(this, position, QStringLiteral("\n"));
    QAccessible::updateAccessibility(&event);
    if (result)
        emit resultPrinted(qtText(*result));
}

void PrintCanvas::clear()
{
    const QString removed = printedText();
    printed_.clear();
    update();
    if (!removed.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, 0, removed);
        QAccessible::updateAccessibility(&event);
    }
    emit cleared();
}

QString PrintCanvas::printedText() const
{
    return qtText(printed_.text());
}

QStringList PrintCanvas::finishedLines() const
{
    QStringList lines;
    for (TextView line : printed_.finishedLines())
        lines << qtText(line);
    return lines;
}

void PrintCanvas::paintEvent(QPaintEvent *)
{
    // An empty surface needs no font: this keeps loading it off start-up.
    if (printed_.empty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const int advance = lineAdvance();
    int baseline = fontMetrics().ascent();
    for (TextView line : printed_.finishedLines()) {
        painter.drawText(0, baseline, qtText(line));
        baseline += advance;
    }
    painter.drawText(0, baseline, qtText(printed_.currentLine()));
}

} // namespace tarvex
