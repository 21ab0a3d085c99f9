#include "BodyMassIndex.h"
#include "ExpectedQtTexts.h"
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
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
} // namespace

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
    QTest::addColumn<float>("height");
    QTest::addColumn<float>("weight");
    QTest::addColumn<float>("index");
    QTest::addColumn<bool>("fault");

    QTest::newRow("175 cm, 70 kg") << 175.0f << 70.0f << 22.857143402099609375f << false;
    QTest::newRow("160 cm, 50 kg") << 160.0f << 50.0f << 19.53125f << false;
    QTest::newRow("190 cm, 120 kg") << 190.0f << 120.0f << 33.240997314453125f << false;
    QTest::newRow("exactly 16") << 150.0f << 36.0f << 16.0f << false;
    QTest::newRow("exactly 18") << 200.0f << 72.0f << 18.0f << false;
    QTest::newRow("exactly 20") << 100.0f << 20.0f << 20.0f << false;
    QTest::newRow("exactly 25") << 180.0f << 81.0f << 25.0f << false;
    QTest::newRow("exactly 30") << 200.0f << 120.0f << 30.0f << false;
    QTest::newRow("exactly 40") << 150.0f << 90.0f << 40.0f << false;
    QTest::newRow("exactly 41") << 200.0f << 164.0f << 41.0f << false;
    // 86.7 as a Single is a little less than 86.7, so the index stays below 30.
    QTest::newRow("86.7 kg lands below 30") << 170.0f << 86.7f << 29.999998092651367f << false;
    QTest::newRow("weight 0") << 175.0f << 0.0f << 0.0f << false;
    QTest::newRow("height 0") << 0.0f << 70.0f << inf << true;
    QTest::newRow("height and weight 0") << 0.0f << 0.0f << notANumber << true;
    QTest::newRow("height 0, negative weight") << 0.0f << -70.0f << -inf << true;
    QTest::newRow("negative weight") << 175.0f << -70.0f << -22.857143402099609375f << false;
    QTest::newRow("negative height") << -175.0f << 70.0f << 22.857143402099609375f << false;
    QTest::newRow("overflow on storing") << 1e-20f << 70.0f << inf << true;
    QTest::newRow("infinite height") << inf << 70.0f << 0.0f << false;
    QTest::newRow("infinite weight") << 175.0f << inf << inf << false;
    QTest::newRow("negative infinite weight") << 175.0f << -inf << -inf << false;
    QTest::newRow("both infinite") << inf << inf << notANumber << true;
    // Underflow and inexact results are not faults.
    QTest::newRow("underflow to zero") << 1e19f << 1e-40f << 0.0f << false;
}

void BodyMassIndexTest::computesIndex()
{
    QFETCH(float, height);
    QFETCH(float, weight);
    QFETCH(float, index);
    QFETCH(bool, fault);

    const IndexResult result = computeIndex(height, weight);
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
    const struct {
        const char *name;
        int flags;
    } callers[] = {{"none", 0},
                   {"invalid", FE_INVALID},
                   {"division by zero", FE_DIVBYZERO},
                   {"overflow", FE_OVERFLOW},
                   {"underflow", FE_UNDERFLOW},
                   {"inexact", FE_INEXACT},
                   {"all", FE_ALL_EXCEPT}};
    const struct {
        const char *name;
        float height, weight;
        bool fault;
    } computations[] = {{"clean", 175.0f, 70.0f, false},
                        {"division by zero", 0.0f, 70.0f, true},
                        {"no number", 0.0f, 0.0f, true},
                        {"overflow", 1e-20f, 70.0f, true},
                        {"underflow", 1e30f, 1e-30f, false}};
    for (const auto &caller : callers) {
        for (const auto &computation : computations)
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
    std::feclearexcept(FE_ALL_EXCEPT);
    if (callerFlags != 0)
        std::feraiseexcept(callerFlags);
    const IndexResult result = computeIndex(height, weight);
    const int flagsAfter = std::fetestexcept(FE_ALL_EXCEPT);
    QCOMPARE(result.fault, fault);
    QCOMPARE(flagsAfter, callerFlags);
}

void BodyMassIndexTest::choosesVerdict_data()
{
    QTest::addColumn<float>("index");
    QTest::addColumn<QString>("verdict");

    const auto below = [](float bound) { return std::nextafter(bound, 0.0f); };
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
