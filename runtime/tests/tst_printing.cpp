#include "PrintOperations.h"
#include "RecordingPrintSurface.h"

#include <QTest>

#include <limits>

using namespace tarvex;
using tarvex::testing::RecordingPrintSurface;

namespace {
// The item list's bytes, for comparing with a hex dump.
QByteArray bytes(const std::vector<std::uint8_t> &list)
{
    return QByteArray(reinterpret_cast<const char *>(list.data()), qsizetype(list.size()));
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
    QCOMPARE(bytes(encodeItemList({PrintItem::text(u"a", PrintItemEnd::ContinueLine),
                             PrintItem::single(1.0f, PrintItemEnd::EndLine)})),
             QByteArray::fromHex("0200488400"));
    QCOMPARE(bytes(encodeItemList({PrintItem::text(u"a", PrintItemEnd::EndLine)})),
             QByteArray::fromHex("01008800"));
    QCOMPARE(bytes(encodeItemList({PrintItem::noValue(PrintItemEnd::EndLine)})), QByteArray::fromHex("01008000"));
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
