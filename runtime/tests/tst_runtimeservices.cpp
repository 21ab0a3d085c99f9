#include "ArithmeticErrors.h"
#include "ErrorTrap.h"
#include "RuntimeError.h"
#include "QtText.h"
#include "TextOperations.h"

#include <QTest>

#include <limits>
#include <new>

using namespace tarvex;
using tarvex::testing::qtText;

class RuntimeServicesTest : public QObject {
    Q_OBJECT

private slots:
    void characterFromCode_data();
    void characterFromCode();
    void characterFromCodeRejectsInvalidCodes();
    void joinsTexts();
    void addsCheckedIntegers_data();
    void addsCheckedIntegers();
    void resumeNextSkipsOnlyTheFailingStatement();
    void unarmedTrapPropagates();
    void trapLetsOtherExceptionsThrough();
};

void RuntimeServicesTest::characterFromCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("carriage return") << 13 << QString::fromUtf16(u"\r");
    QTest::newRow("NUL") << 0 << QString(QChar(u'\0'));
    QTest::newRow("last code unit") << 0xFFFF << QString(QChar(u'\uFFFF'));
}

void RuntimeServicesTest::characterFromCode()
{
    QFETCH(int, code);
    QFETCH(QString, expected);
    const QString text = qtText(tarvex::characterFromCode(code));
    QCOMPARE(text.size(), 1);
    QCOMPARE(text, expected);
}

void RuntimeServicesTest::characterFromCodeRejectsInvalidCodes()
{
    QVERIFY_THROWS_EXCEPTION(RuntimeError, tarvex::characterFromCode(-1));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, tarvex::characterFromCode(0x10000));
}

void RuntimeServicesTest::joinsTexts()
{
    QCOMPARE(qtText(joinTexts(u"Körper", u"größe")), QStringLiteral("Körpergröße"));
    QCOMPARE(qtText(joinTexts(Text(), Text())), QString());
}

void RuntimeServicesTest::addsCheckedIntegers_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("sum"); // 0x10000 marks overflow

    constexpr int overflow = 0x10000;
    QTest::newRow("count up") << 9 << 1 << 10;
    QTest::newRow("to the top") << 32766 << 1 << 32767;
    QTest::newRow("past the top") << 32767 << 1 << overflow;
    QTest::newRow("to the bottom") << -32767 << -1 << -32768;
    QTest::newRow("past the bottom") << -32768 << -1 << overflow;
}

void RuntimeServicesTest::addsCheckedIntegers()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, sum);
    const auto l = static_cast<Integer>(left);
    const auto r = static_cast<Integer>(right);
    if (sum == 0x10000) {
        try {
            addChecked(l, r);
            QFAIL("expected an overflow error");
        } catch (const RuntimeError &error) {
            QCOMPARE(error.kind(), RuntimeErrorKind::Overflow);
        }
    } else {
        QCOMPARE(int{addChecked(l, r)}, sum);
    }
}

void RuntimeServicesTest::resumeNextSkipsOnlyTheFailingStatement()
{
    ErrorTrap trap;
    trap.arm(ErrorTrapMode::ResumeNext);
    QCOMPARE(static_cast<int>(trap.mode()), -1);

    QStringList ran;
    trap.statement([&] {
        ran << "first, before failing";
        raiseFloatingPointError();
        ran << "first, after failing";
    });
    trap.statement([&] { ran << "second"; });
    QCOMPARE(ran, QStringList({"first, before failing", "second"}));
}

void RuntimeServicesTest::unarmedTrapPropagates()
{
    ErrorTrap trap;
    QVERIFY_THROWS_EXCEPTION(RuntimeError, trap.statement([] { raiseOverflowError(); }));
}

void RuntimeServicesTest::trapLetsOtherExceptionsThrough()
{
    ErrorTrap trap;
    trap.arm(ErrorTrapMode::ResumeNext);
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, trap.statement([] { throw std::bad_alloc(); }));
}

QTEST_APPLESS_MAIN(RuntimeServicesTest)
#include "tst_runtimeservices.moc"
