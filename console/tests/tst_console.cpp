#include <QProcess>
#include <QTest>

namespace {
const QByteArray label = " Ihr BodyMaßIndex ist: ";
const QByteArray idealResult = label + "22,857143\n Sie haben Idealgewicht\n\n";
const QByteArray heightDialog = " norfanorfanorfanorfanorfanorfanorfanorfanorfanorfanorfa\n"
                                "Bitte geben Sie Ihre\nKörpergröße\nin cm ein!\n";
const QByteArray weightDialog = " norfanorfanorfanorfanorfanorfanorfanorfanorfanorfanorfa\n"
                                "Und nun bitte das Trauerspiel\n\nG E W I C H T\n\nin kg ein!\n";

struct Run {
    QByteArray output;
    QByteArray prompts;
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
};

Run runConsole(const QByteArray &input)
{
    QProcess process;
    process.start(QStringLiteral(TARVEX_CONSOLE_PATH), {});
    if (!process.waitForStarted())
        return {};
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.readAllStandardOutput(), process.readAllStandardError(), process.exitCode(),
            process.exitStatus()};
}
} // namespace

class ConsoleTest : public QObject {
    Q_OBJECT

private slots:
    void answersGiveResults_data();
    void answersGiveResults();
    void showsBothDialogsOnStandardError();
    void tenResultsThenFormFeed();
    void endOfInputInWeightDialogCountsAsCancel();
};

void ConsoleTest::answersGiveResults_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");

    QTest::newRow("no input") << QByteArray() << QByteArray();
    QTest::newRow("one evaluation") << QByteArray("175\n70\n") << idealResult;
    QTest::newRow("CRLF line ends") << QByteArray("175\r\n70\r\n") << idealResult;
    QTest::newRow("last line without newline") << QByteArray("175\n70") << idealResult;
    QTest::newRow("two evaluations") << QByteArray("175\n70\n180\n81\n")
                                     << idealResult + label + "25\n Sie haben leichtes Übergewicht\n\n";
    QTest::newRow("empty answers") << QByteArray("\n\n")
                                   << label + "keine Zahl\n Exitus!!! Es riecht stark nach Verwesung\n\n";
    QTest::newRow("invalid UTF-8 is no number") << QByteArray("\xff\xfe\n70\n")
                                                << label + "unendlich\n EXITUS!!! Sie sind tot und werden durch "
                                                           "Verwesung Ihr BMI stark verbessern\n\n";
    QTest::newRow("NUL and control characters") << QByteArray("175\0\x01\x1b[2J\n\a70\n", 12)
                                                << label + "0\n Exitus!!! Es riecht stark nach Verwesung\n\n";
    QTest::newRow("UTF-8 answers with units") << QByteArray("175 cm groß\n70 kg 😀\n") << idealResult;
    QTest::newRow("right-to-left override is no number")
        << QByteArray("\xe2\x80\xae" "175\n70\n")
        << label + "unendlich\n EXITUS!!! Sie sind tot und werden durch Verwesung Ihr BMI stark verbessern\n\n";
    QTest::newRow("nan and inf are no numbers") << QByteArray("nan\ninf\n")
                                               << label + "keine Zahl\n Exitus!!! Es riecht stark nach Verwesung\n\n";
    QTest::newRow("height beyond every range") << QByteArray("1e999999\n70\n")
                                              << label + "0\n Exitus!!! Es riecht stark nach Verwesung\n\n";
    QTest::newRow("negative zero weight") << QByteArray("175\n-0\n")
                                         << label + "-0\n Exitus!!! Es riecht stark nach Verwesung\n\n";
    // Like the window's text field, an answer keeps its first 32767 characters.
    QTest::newRow("answer cut after 32767 characters")
        << QByteArray(32767, '0') + "5\n70\n"
        << label + "unendlich\n EXITUS!!! Sie sind tot und werden durch Verwesung Ihr BMI stark verbessern\n\n";
    QTest::newRow("a megabyte line") << QByteArray(1 << 20, '7') + "\n70\n"
                                     << label + "0\n Exitus!!! Es riecht stark nach Verwesung\n\n";
}

void ConsoleTest::answersGiveResults()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    const Run run = runConsole(input);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.output, output);
}

void ConsoleTest::showsBothDialogsOnStandardError()
{
    const Run run = runConsole("175\n70\n");
    // The third dialog is the next activation's height dialog, which met the end of input.
    QCOMPARE(run.prompts, heightDialog + weightDialog + heightDialog);
}

void ConsoleTest::tenResultsThenFormFeed()
{
    const Run run = runConsole(QByteArray("175\n70\n").repeated(11));
    // Ten results, the clearing activation (which reads nothing), then one more.
    QCOMPARE(run.output, idealResult.repeated(10) + "\f\n" + idealResult);
    QCOMPARE(run.exitCode, 0);

    // The clearing activation runs even though the input has already ended.
    const Run ended = runConsole(QByteArray("175\n70\n").repeated(10));
    QCOMPARE(ended.output, idealResult.repeated(10) + "\f\n");
}

void ConsoleTest::endOfInputInWeightDialogCountsAsCancel()
{
    const Run run = runConsole("0\n");
    QCOMPARE(run.output, label + "keine Zahl\n Exitus!!! Es riecht stark nach Verwesung\n\n");
    QCOMPARE(run.prompts, heightDialog + weightDialog + heightDialog);
}

QTEST_GUILESS_MAIN(ConsoleTest)
#include "tst_console.moc"
