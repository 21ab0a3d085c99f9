// One activation at a time, and the program's ending during one, without a
// window: the real click handler, a dialog that keeps to the gate as the
// Qt and Win32 dialogs do, and a recording print surface.

#include "ActivationGate.h"
#include "ClickHandler.h"
#include "ExpectedQtTexts.h"
#include "RecordingPrintSurface.h"

#include <QTest>

#include <optional>
#include <stdexcept>

using tarvex::ActivationGate;
using tarvex::InputDialog;
using tarvex::InputDialogRequest;
using tarvex::Module1;
using tarvex::Text;
using tarvex::testing::RecordingPrintSurface;
using After = ActivationGate::AfterActivation;
using OnEnding = ActivationGate::OnEnding;

Q_DECLARE_METATYPE(After)
Q_DECLARE_METATYPE(OnEnding)

namespace {

// What happens while a dialog is open.
enum class WhileOpen { Nothing, CloseRequest, Click };

// A window without a toolkit: its count, print surface, gate, and a dialog
// that answers "175" and "70", and while dialog number `eventAt` is open has
// `event` happen. Like the real dialogs, it opens nothing once the program
// is ending, is cancelled by the ending, and then gives no answer.
struct Window {
    Module1 module;
    RecordingPrintSurface surface;
    ActivationGate gate;
    int asked = 0;
    int eventAt = -1;
    WhileOpen event = WhileOpen::Nothing;
    bool dialogCancelled = false;
    std::optional<After> nestedClick;
    std::optional<OnEnding> ending;

    class Dialog : public InputDialog {
    public:
        explicit Dialog(Window &window) : window_(window) {}
        Text ask(const InputDialogRequest &) override
        {
            window_.gate.throwIfEnding();
            const int number = window_.asked++;
            if (number == window_.eventAt)
                window_.happen();
            window_.gate.throwIfEnding();
            return number == 0 ? u"175" : u"70";
        }

    private:
        Window &window_;
    } dialog{*this};

    After click()
    {
        return gate.activate([this] { tarvex::Command1_Click(module, surface, dialog); });
    }
    OnEnding closeRequest()
    {
        const OnEnding onEnding = gate.endProgram();
        if (onEnding == OnEnding::CancelOpenDialog)
            dialogCancelled = true;
        return onEnding;
    }
    void happen()
    {
        if (event == WhileOpen::CloseRequest)
            ending = closeRequest();
        else if (event == WhileOpen::Click)
            nestedClick = click();
    }
};

} // namespace

class ActivationGateTest : public QObject {
    Q_OBJECT

private slots:
    void duringAnActivation_data();
    void duringAnActivation();
    void aCloseWithNoActivationClosesAtOnceAndNothingRunsAfter();
    void anUnexpectedFailureLeavesTheGateOpen();
};

void ActivationGateTest::duringAnActivation_data()
{
    QTest::addColumn<int>("eventAt");
    QTest::addColumn<WhileOpen>("event");
    QTest::addColumn<int>("asked");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<After>("after");
    QTest::addColumn<int>("resultCount");

    const QStringList result = tarvex::testing::shown::lines(expected::ideal);
    QTest::newRow("nothing happens") << -1 << WhileOpen::Nothing << 2 << result << After::Done << 1;
    QTest::newRow("close while the height dialog is open")
        << 0 << WhileOpen::CloseRequest << 1 << QStringList() << After::CloseWindow << 0;
    QTest::newRow("close while the weight dialog is open")
        << 1 << WhileOpen::CloseRequest << 2 << QStringList() << After::CloseWindow << 0;
    QTest::newRow("click queued while the height dialog is open")
        << 0 << WhileOpen::Click << 2 << result << After::Done << 1;
    QTest::newRow("click queued while the weight dialog is open")
        << 1 << WhileOpen::Click << 2 << result << After::Done << 1;
}

void ActivationGateTest::duringAnActivation()
{
    QFETCH(int, eventAt);
    QFETCH(WhileOpen, event);
    QFETCH(int, asked);
    QFETCH(QStringList, printed);
    QFETCH(After, after);
    QFETCH(int, resultCount);

    Window window;
    window.eventAt = eventAt;
    window.event = event;
    QCOMPARE(window.click(), after);

    QCOMPARE(window.asked, asked);
    QCOMPARE(window.surface.lines, printed);
    QCOMPARE(window.surface.currentLine, QString());
    QCOMPARE(int(window.module.ResultCount), resultCount);
    QVERIFY(window.gate.activate([] {}) != After::Dropped); // none under way any more
    if (event == WhileOpen::CloseRequest) {
        QCOMPARE(window.ending, OnEnding::CancelOpenDialog);
        QVERIFY(window.dialogCancelled);
    }
    if (event == WhileOpen::Click)
        QCOMPARE(window.nestedClick, After::Dropped);
}

void ActivationGateTest::aCloseWithNoActivationClosesAtOnceAndNothingRunsAfter()
{
    Window window;
    QCOMPARE(window.click(), After::Done);
    QCOMPARE(window.closeRequest(), OnEnding::CloseWindow);
    QVERIFY(!window.dialogCancelled);

    // A click the window had queued before it went: nothing is asked or
    // printed any more.
    window.asked = 0;
    window.surface.lines.clear();
    QCOMPARE(window.click(), After::CloseWindow);
    QCOMPARE(window.asked, 0);
    QVERIFY(window.surface.lines.isEmpty());
}

void ActivationGateTest::anUnexpectedFailureLeavesTheGateOpen()
{
    ActivationGate gate;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             gate.activate([] { throw std::runtime_error("out of memory, say"); }));
    bool ran = false;
    QCOMPARE(gate.activate([&] { ran = true; }), After::Done);
    QVERIFY(ran);
}

QTEST_GUILESS_MAIN(ActivationGateTest)
#include "tst_activationgate.moc"
