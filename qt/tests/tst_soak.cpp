// Ten thousand activations through the real window and dialogs, across the
// clearing cycle, with good, bad and cancelled answers: the output must stay
// right, and memory must stay flat once the first cycle has warmed up.

#include "DialogAnswerer.h"
#include "ExpectedQtTexts.h"
#include "QuietOffscreen.h"
#include "Form1.h"
#include "PrintCanvas.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

using namespace tarvex;
using tarvex::testing::DialogAnswerer;

namespace {

using namespace tarvex::testing::shown;
const QString &label = resultLabel;

struct ScriptedActivation {
    std::optional<QString> height;
    std::optional<QString> weight;
    QString number;
    QString verdict;
};

const QList<ScriptedActivation> script{
    {QStringLiteral("175"), QStringLiteral("70"), QStringLiteral("22,857143"), verdictIdeal},
    {QStringLiteral("groß"), QStringLiteral("schwer"), QStringLiteral("keine Zahl"),
     verdictExitus},
    {std::nullopt, std::nullopt, QStringLiteral("keine Zahl"), verdictExitus},
    {QStringLiteral("170"), QStringLiteral("86,7"), QStringLiteral("29,999998"),
     verdictSlightlyOver},
    {std::nullopt, QStringLiteral("70"), QStringLiteral("unendlich"),
     verdictDead},
};

// Resident memory in KiB, from the kernel's own accounting.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool memoryIsMeasurable = false; // AddressSanitizer holds freed memory in quarantine
#else
constexpr bool memoryIsMeasurable = true;
#endif

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { tarvex::testing::silenceOffscreenSizeHintWarnings(); }
    void tenThousandActivations();
};

void SoakTest::tenThousandActivations()
{
    Module1 module;
    Form1 form(module);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    PrintCanvas *canvas = form.printCanvas();

    constexpr int activations = 10000;
    constexpr int cycle = 11;
    constexpr long allowedGrowthKiB = 1024;
    long warmedUpKiB = -1;
    long peakKiB = 0;
    int scriptIndex = 0;

    DialogAnswerer answerer;
    for (int activation = 0; activation < activations; ++activation) {
        const bool clearing = activation % cycle == cycle - 1;
        const ScriptedActivation &next = script[scriptIndex % script.size()];
        if (!clearing)
            answerer.answers = {next.height, next.weight};
        const qsizetype dialogsBefore = answerer.seen.size();

        QTest::mouseClick(form.command1(), Qt::LeftButton);

        if (clearing) {
            QCOMPARE(answerer.seen.size(), dialogsBefore);
            QVERIFY(canvas->printedText().isEmpty());
            QCOMPARE(module.ResultCount, Integer{0});
        } else {
            QCOMPARE(answerer.seen.size(), dialogsBefore + 2);
            QVERIFY(answerer.answers.isEmpty());
            const QStringList &lines = canvas->finishedLines();
            const int results = activation % cycle + 1;
            QCOMPARE(module.ResultCount, Integer(results));
            QCOMPARE(lines.size(), 3 * results);
            QCOMPARE(lines[lines.size() - 3], label + next.number);
            QCOMPARE(lines[lines.size() - 2], next.verdict);
            QVERIFY(lines.last().isEmpty());
            ++scriptIndex;
        }
        answerer.seen.clear();

        if (activation == cycle * 10)
            warmedUpKiB = residentKiB();
        if (warmedUpKiB > 0)
            peakKiB = std::max(peakKiB, residentKiB());
    }
    QCOMPARE(answerer.unexpected, 0);

    qInfo("resident memory after warm-up %ld KiB, highest since %ld KiB", warmedUpKiB, peakKiB);
    if (memoryIsMeasurable)
        QVERIFY2(peakKiB - warmedUpKiB <= allowedGrowthKiB,
                 qPrintable(QStringLiteral("grew by %1 KiB").arg(peakKiB - warmedUpKiB)));
}

QTEST_MAIN(SoakTest)
#include "tst_soak.moc"
