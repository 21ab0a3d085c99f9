#pragma once

#include <QAccessibleWidget>

namespace tarvex {

class PrintCanvas;

// Exposes the printed lines to assistive technology as read-only,
// multi-line text. The caret stands at the print position, where the next
// output will go. Each character's rectangle lies within its own line, so
// that flat review reads line by line.
class PrintCanvasAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PrintCanvasAccessible(PrintCanvas *canvas);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override;
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    PrintCanvas *canvas() const;
};

} // namespace tarvex
