// The printed text every print surface keeps, and the results it tells
// screen readers, without a window; and the surface that keeps it, which
// shows each change before it tells.

#include "ExpectedQtTexts.h"
#include "PrintedText.h"
#include "PrintedTextSurface.h"
#include "QtText.h"

#include <QTest>

using tarvex::PrintedText;
using tarvex::PrintedTextSurface;
using tarvex::TextView;
using tarvex::testing::qtText;
using tarvex::testing::text;

namespace {

// Runs a script of print operations: "w:<text>" writes, "e" ends a line,
// "c" clears. Gives each result endLine() reported, in order.
QStringList run(PrintedText &printed, const QStringList &script)
{
    QStringList results;
    for (const QString &step : script) {
        if (step.startsWith(u"w:")) {
            printed.write(text(step.mid(2)));
        } else if (step == u"e") {
            if (const auto result = printed.endLine())
                results << qtText(*result);
        } else if (step == u"c") {
            printed.clear();
        }
    }
    return results;
}

} // namespace

// A window that notes what the surface asks of it, in order.
class RecordingWindow : public PrintedTextSurface {
public:
    QStringList asked;

private:
    void written(std::size_t at, TextView text) override
    {
        asked << QStringLiteral("written %1 %2").arg(at).arg(qtText(text));
    }
    void lineEnded(std::size_t at) override { asked << QStringLiteral("line ended %1").arg(at); }
    void erased(TextView removed) override { asked << QStringLiteral("erased ") + qtText(removed); }
    void announce(TextView what) override { asked << QStringLiteral("announce ") + qtText(what); }
};

class PrintedTextTest : public QObject {
    Q_OBJECT

private slots:
    void resultsAndText_data();
    void resultsAndText();
    void surfaceShowsEachChangeThenTells();
};

void PrintedTextTest::resultsAndText_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("joinedWithCrLf");

    QTest::newRow("one result: label and number on one line, verdict, empty line")
        << QStringList{"w: Ihr BodyMaßIndex ist: ", "w:25", "e", "w: Sie haben Idealgewicht", "e", "e"}
        << QStringList{" Ihr BodyMaßIndex ist: 25\n Sie haben Idealgewicht"}
        << " Ihr BodyMaßIndex ist: 25\r\n Sie haben Idealgewicht\r\n\r\n";
    QTest::newRow("two results, each said alone")
        << QStringList{"w:a", "e", "e", "w:b", "e", "w:c", "e", "e"} << QStringList{"a", "b\nc"}
        << "a\r\n\r\nb\r\nc\r\n\r\n";
    QTest::newRow("empty lines alone close nothing") << QStringList{"e", "e", "w:a", "e", "e"}
                                                     << QStringList{"a"} << "\r\n\r\na\r\n\r\n";
    QTest::newRow("a line in progress is printed, not yet a result")
        << QStringList{"w:a", "e", "w:b"} << QStringList() << "a\r\nb";
    QTest::newRow("an empty write changes nothing") << QStringList{"w:", "e", "w:a", "e", "e"}
                                                    << QStringList{"a"} << "\r\na\r\n\r\n";
    QTest::newRow("clearing forgets a result half printed")
        << QStringList{"w:a", "e", "c", "w:b", "e", "e"} << QStringList{"b"} << "b\r\n\r\n";
    QTest::newRow("cleared: nothing") << QStringList{"w:a", "e", "e", "w:b", "c"} << QStringList{"a"} << "";
}

void PrintedTextTest::resultsAndText()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, results);
    QFETCH(QString, joinedWithCrLf);

    PrintedText printed;
    QCOMPARE(run(printed, script), results);
    QCOMPARE(qtText(printed.joined(u"\r\n")), joinedWithCrLf);
    QString withLineFeeds = joinedWithCrLf;
    withLineFeeds.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(qtText(printed.joined(u"\n")), withLineFeeds);
    QCOMPARE(qtText(printed.text()), withLineFeeds);
    QCOMPARE(int(printed.length()), int(withLineFeeds.size()));
    QCOMPARE(printed.empty(), withLineFeeds.isEmpty());
}

void PrintedTextTest::surfaceShowsEachChangeThenTells()
{
    RecordingWindow window;
    tarvex::PrintSurface &surface = window;
    surface.write(u""); // nothing to show
    surface.write(u"a");
    surface.endLine();
    surface.write(u"b");
    surface.endLine();
    surface.endLine(); // the empty line ends the result
    surface.write(u"c");
    surface.clear();
    QCOMPARE(window.asked, QStringList({"written 0 a", "line ended 1", "written 2 b", "line ended 3", "line ended 4",
                                        "announce a\nb", "written 5 c", "erased a\nb\n\nc",
                                        "announce " + tarvex::testing::shown::cleared}));
    QVERIFY(window.printed().empty());
}

QTEST_GUILESS_MAIN(PrintedTextTest)
#include "tst_printedtext.moc"
