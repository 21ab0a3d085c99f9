/*
 * Runs computeIndex and chooseVerdict against tables of known cases with QtTest. The rows for the
 * index and for the floating-point flags come from IndexCases.h, while the verdict rows are built
 * here around the bounds. Each test slot runs once per row of its table and fetches the columns by
 * name. The flags are state of the thread, so the flag test goes through a helper that sets them
 * afresh before each computation.
 */
#include "BodyMassIndex.h"
#include "ExpectedQtTexts.h"
#include "IndexCases.h"
#include "QtText.h"
#include "SameBits.h"

#include <QTest>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace tarvex;
using tarvex::testing::sameBits;
using namespace tarvex::testing::shown;

namespace {
constexpr float inf = tarvex::testing::infinity;
using tarvex::testing::notANumber;
} // namespace

// QtTest pairs a test with its table by the _data suffix, so the two slots have to be renamed
// together.
class BodyMassIndexTest : public QObject {
    Q_OBJECT

private slots:
    void computesIndex_data();
    void computesIndex();
    void leavesCallersFlagsAlone_data();
    void leavesCallersFlagsAlone();
    void choosesVerdict_data();
    void choosesVerdict();
};

void BodyMassIndexTest::computesIndex_data()
{
    // Column types must match both the streamed values and the QFETCH types, so float here must
    // not become double on one side only.
    QTest::addColumn<float>("height");
    QTest::addColumn<float>("weight");
    QTest::addColumn<float>("index");
    QTest::addColumn<bool>("fault");

    for (const tarvex::testing::IndexCase &known : tarvex::testing::indexCases)
        QTest::newRow(known.name) << known.height << known.weight << known.index << known.fault;
}

void BodyMassIndexTest::computesIndex()
{
    QFETCH(float, height);
    QFETCH(float, weight);
    QFETCH(float, index);
    QFETCH(bool, fault);

    const IndexResult result = computeIndex(height, weight);
    // QCOMPARE accepts floats that differ slightly, so the bits are compared instead. Twelve
    // digits in the message are enough to tell neighbouring Singles apart.
    QVERIFY2(sameBits(result.index, index),
             qPrintable(QStringLiteral("index %1").arg(double(result.index), 0, 'g', 12)));
    QCOMPARE(result.fault, fault);
}

void BodyMassIndexTest::leavesCallersFlagsAlone_data()
{
    // Each flag the caller may have raised before, with each computation:
    // afterwards the flags are the caller's, no more and no fewer, and a
    // fault the caller raised does not count as the computation's.
    QTest::addColumn<int>("callerFlags");
    QTest::addColumn<float>("height");
    QTest::addColumn<float>("weight");
    QTest::addColumn<bool>("fault");
    // Seven flag sets times five computations make 35 rows; without the flag macros only "none"
    // remains, which makes 5.
    for (const auto &caller : tarvex::testing::callersFlags) {
        for (const auto &computation : tarvex::testing::flagComputations)
            QTest::addRow("caller's %s, %s", caller.name, computation.name)
                << caller.flags << computation.height << computation.weight << computation.fault;
    }
}

void BodyMassIndexTest::leavesCallersFlagsAlone()
{
    QFETCH(int, callerFlags);
    QFETCH(float, height);
    QFETCH(float, weight);
    QFETCH(bool, fault);
    const auto [result, flagsAfter] = tarvex::testing::computeAfterCallersFlags(callerFlags, height, weight);
    QCOMPARE(result.fault, fault);
    // Height 0 with weight 70 divides by zero, yet with no flag raised beforehand this must read
    // 0.
    QCOMPARE(flagsAfter, callerFlags);
}

void BodyMassIndexTest::choosesVerdict_data()
{
    QTest::addColumn<float>("index");
    QTest::addColumn<QString>("verdict");

    // Gives the largest Single below a positive bound, for 16 about 15.999999, so each bound is
    // tested from both sides without a gap.
    const auto below = [](float bound) { return std::nextafter(bound, 0.0f); };
    // Ordered comparisons with not-a-number are false, so a plain chain of less-than tests would
    // end at the last verdict instead of this one.
    QTest::newRow("not a number") << notANumber << verdictExitus;
    QTest::newRow("negative infinity") << -inf << verdictExitus;
    QTest::newRow("negative") << -22.857143f << verdictExitus;
    QTest::newRow("negative zero") << -0.0f << verdictExitus;
    QTest::newRow("zero") << 0.0f << verdictExitus;
    QTest::newRow("just below 16") << below(16.0f) << verdictExitus;
    QTest::newRow("16") << 16.0f << verdictClearlyUnder;
    QTest::newRow("just below 18") << below(18.0f) << verdictClearlyUnder;
    QTest::newRow("18") << 18.0f << verdictSlightlyUnder;
    QTest::newRow("just below 20") << below(20.0f) << verdictSlightlyUnder;
    QTest::newRow("20") << 20.0f << verdictIdeal;
    QTest::newRow("just below 25") << below(25.0f) << verdictIdeal;
    QTest::newRow("25") << 25.0f << verdictSlightlyOver;
    QTest::newRow("just below 30") << below(30.0f) << verdictSlightlyOver;
    QTest::newRow("30") << 30.0f << verdictStronglyOver;
    QTest::newRow("just below 40") << below(40.0f) << verdictStronglyOver;
    QTest::newRow("40") << 40.0f << verdictObese;
    QTest::newRow("just below 41") << below(41.0f) << verdictObese;
    QTest::newRow("41") << 41.0f << verdictDead;
    QTest::newRow("largest Single") << std::numeric_limits<float>::max() << verdictDead;
    QTest::newRow("infinity") << inf << verdictDead;
}

void BodyMassIndexTest::choosesVerdict()
{
    QFETCH(float, index);
    QFETCH(QString, verdict);
    QCOMPARE(tarvex::testing::qtText(chooseVerdict(index)), verdict);
}

QTEST_APPLESS_MAIN(BodyMassIndexTest)
#include "tst_bodymassindex.moc"
