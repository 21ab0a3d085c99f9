#include "PrintOperations.h"
#include "RecordingPrintSurface.h"

#include <QTest>

#include <limits>

using namespace tarvex;
using tarvex::testing::RecordingPrintSurface;

namespace {
// A print statement's item list as it is laid out in memory: a 16-bit
// little-endian count, each item's descriptor byte, and a closing zero byte.
QByteArray itemList(std::initializer_list<PrintItem> items)
{
    QByteArray bytes;
    bytes.append(char(items.size() & 0xFF)).append(char(items.size() >> 8));
    for (const PrintItem &item : items)
        bytes.append(char(item.descriptor()));
    return bytes.append('\0');
}
} // namespace

class PrintingTest : public QObject {
    Q_OBJECT

private slots:
    void itemListsKeepTheirLayout();
    void printsLines();
    void clearingErasesAndRestarts();
};

void PrintingTest::itemListsKeepTheirLayout()
{
    // The three item lists the handler prints with, byte for byte.
    QCOMPARE(itemList({PrintItem::text(u"a", PrintItemEnd::ContinueLine),
                             PrintItem::single(1.0f, PrintItemEnd::EndLine)}),
             QByteArray::fromHex("0200488400"));
    QCOMPARE(itemList({PrintItem::text(u"a", PrintItemEnd::EndLine)}),
             QByteArray::fromHex("01008800"));
    QCOMPARE(itemList({PrintItem::noValue(PrintItemEnd::EndLine)}), QByteArray::fromHex("01008000"));
}

void PrintingTest::printsLines()
{
    RecordingPrintSurface surface;
    printItems(surface, {PrintItem::text(u" Ihr BodyMaßIndex ist: ", PrintItemEnd::ContinueLine),
                         PrintItem::single(22.857143f, PrintItemEnd::EndLine)});
    printItems(surface, {PrintItem::text(u" Sie haben Idealgewicht", PrintItemEnd::EndLine)});
    printItems(surface, {PrintItem::noValue(PrintItemEnd::EndLine)});
    printItems(surface, {PrintItem::single(std::numeric_limits<float>::infinity(), PrintItemEnd::ContinueLine)});

    QCOMPARE(surface.lines, QStringList({QStringLiteral(" Ihr BodyMaßIndex ist: 22,857143"),
                                         QStringLiteral(" Sie haben Idealgewicht"), QString()}));
    QCOMPARE(surface.currentLine, QStringLiteral("unendlich"));
}

void PrintingTest::clearingErasesAndRestarts()
{
    RecordingPrintSurface surface;
    printItems(surface, {PrintItem::text(u"x", PrintItemEnd::EndLine)});
    clearSurface(surface);
    QVERIFY(surface.lines.isEmpty());
    printItems(surface, {PrintItem::text(u"y", PrintItemEnd::EndLine)});
    QCOMPARE(surface.lines, QStringList{QStringLiteral("y")});
}

QTEST_APPLESS_MAIN(PrintingTest)
#include "tst_printing.moc"
