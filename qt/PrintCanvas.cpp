#include "PrintCanvas.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace tarvex {

PrintCanvas::PrintCanvas(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("printCanvas"));
    setAccessibleName(QStringLiteral("Ergebnisse"));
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

void PrintCanvas::write(TextView printed)
{
    if (printed.empty())
        return;
    const QString text = QString::fromUtf16(printed.data(), qsizetype(printed.size()));
    currentLine_ += text;
    const int position = printedLength_;
    printedLength_ += int(text.size());
    update();
    QAccessibleTextInsertEvent event(this, position, text);
    QAccessible::updateAccessibility(&event);
}

void PrintCanvas::endLine()
{
    lines_ << currentLine_;
    currentLine_.clear();
    const int position = printedLength_;
    printedLength_ += 1;
    update();
    QAccessibleTextInsertEvent event(this, position, QStringLiteral("\n"));
    QAccessible::updateAccessibility(&event);
    if (const auto first = results_.lineEnded(std::size_t(lines_.size()), lines_.back().isEmpty())) {
        const auto start = qsizetype(*first);
        emit resultPrinted(lines_.mid(start, lines_.size() - 1 - start).join(u'\n'));
    }
}

void PrintCanvas::clear()
{
    const QString removed = printedText();
    lines_.clear();
    currentLine_.clear();
    printedLength_ = 0;
    results_.cleared();
    update();
    if (!removed.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, 0, removed);
        QAccessible::updateAccessibility(&event);
    }
    emit cleared();
}

QString PrintCanvas::printedText() const
{
    QString text;
    text.reserve(printedLength_);
    for (const QString &line : lines_) {
        text += line;
        text += u'\n';
    }
    text += currentLine_;
    return text;
}

void PrintCanvas::paintEvent(QPaintEvent *)
{
    // An empty surface needs no font: this keeps loading it off start-up.
    if (lines_.isEmpty() && currentLine_.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const int advance = lineAdvance();
    const int ascent = fontMetrics().ascent();
    int baseline = ascent;
    for (const QString &line : lines_) {
        painter.drawText(0, baseline, line);
        baseline += advance;
    }
    painter.drawText(0, baseline, currentLine_);
}

} // namespace tarvex
