#include "PrintCanvasAccessible.h"

#include "PrintCanvas.h"

#include <QFontMetrics>

#include <algorithm>

namespace tarvex {

PrintCanvasAccessible::PrintCanvasAccessible(PrintCanvas *canvas)
    : QAccessibleWidget(canvas, QAccessible::StaticText)
{
}

PrintCanvas *PrintCanvasAccessible::canvas() const
{
    return static_cast<PrintCanvas *>(widget());
}

void *PrintCanvasAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString PrintCanvasAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return canvas()->printedText();
    return QAccessibleWidget::text(type);
}

QAccessible::State PrintCanvasAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    return state;
}

void PrintCanvasAccessible::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int PrintCanvasAccessible::cursorPosition() const
{
    return characterCount();
}

QString PrintCanvasAccessible::text(int startOffset, int endOffset) const
{
    const QString all = canvas()->printedText();
    startOffset = std::clamp(startOffset, 0, int(all.size()));
    endOffset = std::clamp(endOffset, startOffset, int(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

int PrintCanvasAccessible::characterCount() const
{
    return int(canvas()->printed().length());
}

QRect PrintCanvasAccessible::characterRect(int offset) const
{
    const QString all = canvas()->printedText();
    if (offset < 0 || offset >= all.size())
        return {};
    // lastIndexOf() searches from the end for a position of -1: the first
    // character's line starts at 0.
    const qsizetype lineStart = offset > 0 ? all.lastIndexOf(u'\n', offset - 1) + 1 : 0;
    const int line = int(all.left(lineStart).count(u'\n'));
    const QFontMetrics metrics = canvas()->fontMetrics();
    const int x = metrics.horizontalAdvance(all.mid(lineStart, offset - lineStart));
    const int width = all.at(offset) == u'\n' ? 0 : metrics.horizontalAdvance(all.at(offset));
    // No taller than a line advances, or each line's rectangles would reach
    // into the next and the two read as one.
    const int advance = canvas()->lineAdvance();
    const QRect local(x, line * advance, width, std::min(metrics.height(), advance));
    return QRect(canvas()->mapToGlobal(local.topLeft()), local.size());
}

int PrintCanvasAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = canvas()->mapFromGlobal(point);
    if (local.x() < 0 || local.y() < 0)
        return -1;
    const QString all = canvas()->printedText();
    const int line = local.y() / canvas()->lineAdvance();
    qsizetype lineStart = 0;
    for (int i = 0; i < line; ++i) {
        lineStart = all.indexOf(u'\n', lineStart);
        if (lineStart < 0)
            return -1;
        ++lineStart;
    }
    qsizetype lineEnd = all.indexOf(u'\n', lineStart);
    if (lineEnd < 0)
        lineEnd = all.size();
    const QFontMetrics metrics = canvas()->fontMetrics();
    int x = 0;
    for (qsizetype i = lineStart; i < lineEnd; ++i) {
        x += metrics.horizontalAdvance(all.at(i));
        if (local.x() < x)
            return int(i);
    }
    return -1;
}

QString PrintCanvasAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace tarvex
