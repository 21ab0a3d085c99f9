/*
 * Drives Command1_Click with scripted answers and a recording print surface, then checks what was
 * asked, printed and counted. An Activation bundles the count, the form and the dialog that one
 * handler call works on. Tests script the answers or a failure first, click, and then read the
 * recordings. Several clicks on the same Activation show how the count leads to the clearing.
 */
#include "ClickHandler.h"
#include "ExpectedQtTexts.h"
#include "HostileAnswers.h"
#include "RecordingPrintSurface.h"
#include "ScriptedInputDialog.h"

#include <QTest>

using namespace tarvex;
using tarvex::testing::qtText;
using tarvex::testing::RecordingPrintSurface;
using tarvex::testing::ScriptedInputDialog;

namespace {
using namespace tarvex::testing::shown;
const QString &title = dialogTitle;
const QString &label = resultLabel;
// The prompts as the core asks for them: a carriage return where users
// see a line break.
QString withCarriageReturns(QString prompt)
{
    // The replacement works in place, which is why the prompt is taken by value: the shared
    // expected text stays as it is.
    return prompt.replace(u'\n', u'\r');
}

// Runs one activation with the given answers.
struct Activation {
    // Count and form carry over from click to click within one Activation, as they do in the
    // running program; a new Activation starts at 0.
    Module1 module;
    RecordingPrintSurface form;
    ScriptedInputDialog dialog;

    void click() { Command1_Click(module, form, dialog); }
    void evaluate(const QString &height, const QString &weight)
    {
        // Replaces the whole script, so nothing left from an earlier click is used. The handler
        // asks for the height first, so the order matters.
        dialog.answers = {height, weight};
        click();
    }
};
} // namespace

// Each test function makes its own Activation, so neither count nor output leaks from one test or
// row into the next.
class ClickHandlerTest : public QObject {
    Q_OBJECT

private slots:
    void asksWithTheDialogTexts();
    void printsResultAndVerdict_data();
    void printsResultAndVerdict();
    void hostileAnswers_data();
    void hostileAnswers();
    void asksForWeightEvenWhenHeightDialogFails();
    void programEndingInADialogEndsTheActivation_data();
    void programEndingInADialogEndsTheActivation();
    void tenResultsThenClearing();
    void countRisesEvenWhenPrintingFails();
    void failedClearingStillResetsTheCount();
};

void ClickHandlerTest::asksWithTheDialogTexts()
{
    Activation run;
    run.evaluate("175", "70");

    // QCOMPARE leaves the function when it fails, so the two accesses by index below are reached
    // only with two requests present.
    QCOMPARE(run.dialog.requests.size(), 2);
    const InputDialogRequest &height = run.dialog.requests[0];
    const InputDialogRequest &weight = run.dialog.requests[1];
    // Checks the expected text itself: shortening it together with the program's title would
    // otherwise go unnoticed.
    QCOMPARE(title.size(), 56);
    QCOMPARE(qtText(height.title), title);
    QCOMPARE(qtText(weight.title), title);
    QCOMPARE(qtText(height.prompt), withCarriageReturns(heightPrompt));
    QCOMPARE(qtText(weight.prompt), withCarriageReturns(weightPrompt));
    for (const InputDialogRequest &request : run.dialog.requests) {
        QVERIFY(!request.defaultAnswer && !request.x && !request.y);
        QVERIFY(!request.helpFile && !request.helpContext);
    }
}

void ClickHandlerTest::printsResultAndVerdict_data()
{
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("verdict");

    // 70 / 175² × 10000 is 22.857143, written with a decimal comma.
    QTest::newRow("typical") << "175" << "70" << "22,857143" << verdictIdeal;
    QTest::newRow("exactly 25") << "180" << "81" << "25" << verdictSlightlyOver;
    QTest::newRow("decimal comma, just below 30") << "170" << "86,7" << "29,999998"
                                                  << verdictSlightlyOver;
    QTest::newRow("units typed along") << "175 cm" << "70kg" << "22,857143" << verdictIdeal;
    // An empty answer reads as 0, so this is 0 / 0 and the result is not a number. The fault does
    // not keep the line from being printed.
    QTest::newRow("both cancelled") << "" << "" << "keine Zahl" << verdictExitus;
    QTest::newRow("height cancelled") << "" << "70" << "unendlich"
                                      << verdictDead;
    // The conversion raises a run-time error and its statement is skipped. The height therefore
    // stays 0, and 70 / 0 is infinite.
    QTest::newRow("height not a number") << "groß" << "70" << "unendlich"
                                         << verdictDead;
    QTest::newRow("weight not a number") << "175" << "schwer" << "0" << verdictExitus;
    QTest::newRow("height 0, negative weight") << "0" << "-70" << "-unendlich"
                                               << verdictExitus;
    // 1e39 lies above the largest Single, about 3.4e38, so the height is stored as infinity, and
    // 70 divided by infinity gives 0.
    QTest::newRow("height beyond the Single range") << "1e39" << "70" << "0"
                                                    << verdictExitus;
    QTest::newRow("weight beyond the Single range") << "175" << "1e39" << "unendlich"
                                                    << verdictDead;
    // The square, 1e-40, still fits in a double, and so does the index of about 7e45. Only storing
    // that as a Single overflows.
    QTest::newRow("index overflows on storing") << "1e-20" << "70" << "unendlich"
                                                << verdictDead;
    QTest::newRow("nan is no number") << "nan" << "nan" << "keine Zahl" << verdictExitus;
}

void ClickHandlerTest::printsResultAndVerdict()
{
    QFETCH(QString, height);
    QFETCH(QString, weight);
    QFETCH(QString, number);
    QFETCH(QString, verdict);

    Activation run;
    run.evaluate(height, weight);
    QCOMPARE(run.form.lines, QStringList({label + number, verdict, QString()}));
    // Anything left here would be a line that was begun and not ended, which the comparison of
    // finished lines cannot show.
    QVERIFY(run.form.currentLine.isEmpty());
    QCOMPARE(run.module.ResultCount, Integer{1});
}

void ClickHandlerTest::hostileAnswers_data()
{
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QStringList>("printed");

    // As the dialogs return them: cut to what a text field keeps.
    for (const tarvex::testing::HostileAnswer &answer : tarvex::testing::hostileAnswers())
        QTest::newRow(answer.name) << qtText(InputDialog::cutToAnswerLength(answer.height))
                                   << qtText(InputDialog::cutToAnswerLength(answer.weight)) << lines(*answer.printed);
}

void ClickHandlerTest::hostileAnswers()
{
    QFETCH(QString, height);
    QFETCH(QString, weight);
    QFETCH(QStringList, printed);

    Activation run;
    run.evaluate(height, weight);
    // Comparing the whole list makes an extra or missing line fail as well as a wrong one.
    QCOMPARE(run.form.lines, printed);
}

void ClickHandlerTest::asksForWeightEvenWhenHeightDialogFails()
{
    Activation run;
    // The missing first answer makes the height dialog fail. The height stays 0, so weight 70
    // gives infinity.
    run.dialog.answers = {std::nullopt, QStringLiteral("70")};
    run.click();
    QCOMPARE(run.dialog.requests.size(), 2);
    QCOMPARE(run.form.lines.first(), label + "unendlich");
    QCOMPARE(run.module.ResultCount, Integer{1});
}

void ClickHandlerTest::programEndingInADialogEndsTheActivation_data()
{
    QTest::addColumn<int>("endingAt");
    QTest::newRow("in the height dialog") << 0;
    QTest::newRow("in the weight dialog") << 1;
}

void ClickHandlerTest::programEndingInADialogEndsTheActivation()
{
    QFETCH(int, endingAt);

    // Unlike a run-time error, the window's closing is not trapped: nothing
    // is asked, counted or printed after it.
    Activation run;
    // Starting from 3 makes both a reset to 0 and a step to 4 visible.
    run.module.ResultCount = 3;
    run.dialog.answers = {QStringLiteral("175"), QStringLiteral("70")};
    run.dialog.endsProgramAt = endingAt;
    QVERIFY_THROWS_EXCEPTION(ProgramEnding, run.click());
    // endingAt counts dialogs from 0, and the one that ends the program is recorded too: 0 gives
    // one request, 1 gives two.
    QCOMPARE(run.dialog.requests.size(), endingAt + 1);
    QVERIFY(run.form.lines.isEmpty());
    QVERIFY(run.form.currentLine.isEmpty());
    QCOMPARE(run.module.ResultCount, Integer{3});
}

void ClickHandlerTest::tenResultsThenClearing()
{
    Activation run;
    for (int i = 1; i <= 10; ++i) {
        run.evaluate(QString::number(150 + i), "70");
        QCOMPARE(run.module.ResultCount, Integer(i));
    }
    QCOMPARE(run.form.lines.size(), 30);
    QCOMPARE(run.form.lines[0], label + "30,700407");
    // Each result takes three lines, so the tenth starts at 9 × 3 = 27. Its height is 160, and 70
    // / 160² × 10000 is 27.34375.
    QCOMPARE(run.form.lines[27], label + "27,34375");
    QCOMPARE(run.dialog.requests.size(), 20);

    // The eleventh click must not use this answer; a dialog shown anyway would raise the number of
    // requests above 20.
    run.dialog.answers = {QStringLiteral("must not be asked")};
    run.click();
    QCOMPARE(run.dialog.requests.size(), 20);
    QCOMPARE(run.form.clearCount, 1);
    QVERIFY(run.form.lines.isEmpty());
    QCOMPARE(run.module.ResultCount, Integer{0});

    run.evaluate("180", "81");
    QCOMPARE(run.dialog.requests.size(), 22);
    QCOMPARE(run.form.lines, QStringList({label + "25", verdictSlightlyOver, QString()}));
    QCOMPARE(run.module.ResultCount, Integer{1});
}

void ClickHandlerTest::countRisesEvenWhenPrintingFails()
{
    Activation run;
    run.form.failWrites = true;
    run.evaluate("175", "70");
    QVERIFY(run.form.lines.isEmpty());
    QCOMPARE(run.module.ResultCount, Integer{1});

    // The failed result line left nothing half-written behind.
    run.form.failWrites = false;
    run.evaluate("175", "70");
    // A label kept from the failed attempt would stand in front of this line and break the
    // comparison.
    QCOMPARE(run.form.lines.first(), label + "22,857143");
}

void ClickHandlerTest::failedClearingStillResetsTheCount()
{
    Activation run;
    // Setting the count directly makes the next click the clearing one, without ten evaluations
    // first.
    run.module.ResultCount = 10;
    run.form.failClear = true;
    run.click();
    QCOMPARE(run.module.ResultCount, Integer{0});
    // A failed clearing must not turn the click into an evaluation either.
    QVERIFY(run.dialog.requests.isEmpty());
}

QTEST_APPLESS_MAIN(ClickHandlerTest)
#include "tst_clickhandler.moc"
