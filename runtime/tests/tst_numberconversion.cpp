/*
 * Checks the conversions between text and numbers in both directions, and the substitutes for a
 * library without floating-point from_chars or to_chars. The table-driven slots feed chosen texts
 * or values to textToNumber, storeAsSingle and singleToText and compare with a stated result. The
 * three slots without a table draw bit patterns from generators with fixed seeds, so a failure
 * comes back on the next run. They compare the code with itself on a round trip, or with the
 * standard library. Numbers are compared through sameBits, because == would take -0 for 0 and no
 * NaN for another.
 */
#include "NumberConversion.h"
#include "QtText.h"
#include "RuntimeError.h"
#include "SameBits.h"

#include <QTest>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <random>

using namespace tarvex;
using tarvex::testing::qtText;
using tarvex::testing::sameBits;

namespace {
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr float infSingle = std::numeric_limits<float>::infinity();
} // namespace

// QtTest runs the private slots in the order declared and calls a slot once for each row of the
// slot with the same name plus "_data". Renaming one of a pair without the other leaves the test
// without its rows.
class NumberConversionTest : public QObject {
    Q_OBJECT

private slots:
    void readsNumbers_data();
    void readsNumbers();
    void rejectsTextWithoutNumber_data();
    void rejectsTextWithoutNumber();
    void readsHugeInputs_data();
    void readsHugeInputs();
    void storesAsSingle_data();
    void storesAsSingle();
    void writesSingles_data();
    void writesSingles();
    void writtenSinglesReadBack();
    void ownReadingIsTheStandardLibrarysOwn();
    void layoutOfShortestDigitsIsToCharsOwn();
};

void NumberConversionTest::readsNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("empty text") << "" << 0.0;
    QTest::newRow("whole number") << "175" << 175.0;
    QTest::newRow("leading spaces") << "   175" << 175.0;
    QTest::newRow("leading tab") << "\t70" << 70.0;
    QTest::newRow("leading no-break space") << QString::fromUtf16(u"\u00A070") << 70.0;
    QTest::newRow("plus sign") << "+70" << 70.0;
    QTest::newRow("minus sign") << "-70" << -70.0;
    // The sign of zero is part of the result: a reader that dropped it would give 0, which
    // sameBits tells apart from -0.
    QTest::newRow("negative zero") << "-0" << -0.0;
    QTest::newRow("decimal comma") << "86,7" << 86.7;
    QTest::newRow("decimal point") << "86.7" << 86.7;
    QTest::newRow("unit after number") << "175 cm" << 175.0;
    QTest::newRow("unit glued to number") << "86,7kg" << 86.7;
    QTest::newRow("separator first") << ",5" << 0.5;
    QTest::newRow("separator last") << "5." << 5.0;
    QTest::newRow("second separator ends number") << "1,2,3" << 1.2;
    QTest::newRow("mixed separators") << "1.2,3" << 1.2;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("capital exponent with sign") << "2,5E+2" << 250.0;
    QTest::newRow("negative exponent") << "25e-1" << 2.5;
    // An e counts as an exponent only when digits follow it, with or without a sign; otherwise the
    // number ends before it, like a unit.
    QTest::newRow("e without digits") << "1e" << 1.0;
    QTest::newRow("e with sign only") << "1e+" << 1.0;
    QTest::newRow("e followed by text") << "7ex" << 7.0;
    QTest::newRow("exponent then unit") << "1,5e2kg" << 150.0;
    QTest::newRow("correctly rounded") << "0,1" << 0.1;
    // This is 2^53 + 1, midway between the doubles 2^53 and 2^53 + 2; the tie goes to the one with
    // the even significand, 2^53.
    QTest::newRow("halfway rounds to even") << "9007199254740993" << 9007199254740992.0;
    QTest::newRow("largest double") << "1.7976931348623157e308" << std::numeric_limits<double>::max();
    QTest::newRow("smallest subnormal") << "4.9e-324" << std::numeric_limits<double>::denorm_min();
    QTest::newRow("beyond range") << "1e999999" << inf;
    QTest::newRow("beyond range, negative") << "-1e999999" << -inf;
    // The limit is not the largest double itself but half a step above it, about
    // 1.79769313486231581e308. Numbers below that still round down to the largest; this one is
    // past it.
    QTest::newRow("just beyond largest double") << "1.7976931348623159e308" << inf;
    QTest::newRow("below range") << "1e-999999" << 0.0;
    QTest::newRow("below range, negative") << "-1e-999999" << -0.0;
    // The exponent does not fit in 64 bits, yet the zero digits decide: the result is 0, not
    // infinity.
    QTest::newRow("zero with huge exponent") << "0e99999999999999999999" << 0.0;
    QTest::newRow("leading zeros before huge number") << "0000001e400" << inf;
    QTest::newRow("tiny fraction, big exponent") << "0,0000001e-400" << 0.0;
    // Neither part may be judged alone: 0.000001 is 1e-6, and times 1e7 that makes 10.
    QTest::newRow("tiny fraction lifted into range") << "0,000001e7" << 10.0;
    // The length 5 is given because fromUtf16 would otherwise stop at the NUL, and the text would
    // be just "12".
    QTest::newRow("embedded NUL ends number") << QString::fromUtf16(u"12\u000034", 5) << 12.0;
}

void NumberConversionTest::readsNumbers()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    // The helper is named in full because the local variable that QFETCH declares, also called
    // text, hides it.
    const double value = textToNumber(tarvex::testing::text(text));
    QVERIFY2(sameBits(value, expected),
             qPrintable(QStringLiteral("got %1, expected %2").arg(value, 0, 'g', 17).arg(expected, 0, 'g', 17)));
}

void NumberConversionTest::rejectsTextWithoutNumber_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("letters") << "abc";
    // Blanks alone are an error, while the empty text in readsNumbers counts as 0.
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("sign only") << "-";
    QTest::newRow("sign then blank") << "- 5";
    QTest::newRow("separator only") << ",";
    QTest::newRow("exponent only") << "e5";
    // from_chars accepts "nan" and "inf" as numbers, so they have to be turned away separately.
    QTest::newRow("nan") << "nan";
    QTest::newRow("inf") << "inf";
    QTest::newRow("hexadecimal prefix x") << "x10";
    // Characters that merely look like a minus or a digit, or that other scripts use as digits, do
    // not begin a number.
    QTest::newRow("unicode minus") << QString::fromUtf16(u"\u22125");
    QTest::newRow("arabic-indic digit") << QString::fromUtf16(u"\u0665");
    QTest::newRow("fullwidth digits") << QString::fromUtf16(u"\uFF11\uFF17\uFF15");
    QTest::newRow("NUL") << QString(QChar(u'\0'));
    QTest::newRow("right-to-left override") << QString::fromUtf16(u"\u202E175");
}

void NumberConversionTest::rejectsTextWithoutNumber()
{
    QFETCH(QString, text);
    try {
        textToNumber(tarvex::testing::text(text));
        // QFAIL records the failure and leaves the slot, so a text wrongly accepted cannot pass
        // unnoticed. An error of another kind fails the comparison below.
        QFAIL("expected a run-time error");
    } catch (const RuntimeError &error) {
        QCOMPARE(error.kind(), RuntimeErrorKind::TypeMismatch);
    }
}

void NumberConversionTest::readsHugeInputs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    const qsizetype megabyte = 1 << 20;
    QTest::newRow("a megabyte of digits") << QString(megabyte, u'7') << inf;
    QTest::newRow("a megabyte of zeros then one") << QString(megabyte, u'0') + u'1' << 1.0;
    QTest::newRow("a megabyte of fraction zeros")
        << QStringLiteral("0,") + QString(megabyte, u'0') + u'5' << 0.0;
    // After 1048576 fraction zeros the 5 stands at the place 10^-1048577, and the exponent 1048577
    // lifts it back to exactly 5. A reader that cut off the digits or capped the exponent too
    // early would give 0 or infinity.
    QTest::newRow("a megabyte of fraction zeros, lifted")
        << QStringLiteral("0,") + QString(megabyte, u'0') + QStringLiteral("5e%1").arg(megabyte + 1) << 5.0;
    QTest::newRow("a megabyte of exponent digits") << QStringLiteral("1e") + QString(megabyte, u'9') << inf;
    QTest::newRow("a megabyte of trailing text") << QStringLiteral("70") + QString(megabyte, u'x') << 70.0;
}

void NumberConversionTest::readsHugeInputs()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QVERIFY(sameBits(textToNumber(tarvex::testing::text(text)), expected));
}

void NumberConversionTest::storesAsSingle_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<float>("expected");

    const float largest = std::numeric_limits<float>::max();
    QTest::newRow("exact") << 175.0 << 175.0f;
    QTest::newRow("rounded to nearest") << 86.7 << 86.7f;
    QTest::newRow("negative zero") << -0.0 << -0.0f;
    QTest::newRow("largest Single") << double(largest) << largest;
    // The largest Single is 0x1.fffffep127 and the next step would be 2^128, so 0x1.ffffffp127
    // lies midway. One double below it still rounds down; the midpoint itself is a tie and goes to
    // infinity, as the largest Single's significand is odd.
    QTest::newRow("just below the halfway to infinity") << std::nextafter(0x1.ffffffp127, 0.0) << largest;
    QTest::newRow("halfway to infinity") << 0x1.ffffffp127 << infSingle;
    QTest::newRow("beyond range") << 1e39 << infSingle;
    QTest::newRow("beyond range, negative") << -1e39 << -infSingle;
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << infSingle;
    QTest::newRow("infinity") << inf << infSingle;
    QTest::newRow("below range") << 1e-50 << 0.0f;
    QTest::newRow("below range, negative") << -1e-50 << -0.0f;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN()
                                  << std::numeric_limits<float>::quiet_NaN();
}

void NumberConversionTest::storesAsSingle()
{
    QFETCH(double, value);
    QFETCH(float, expected);
    QVERIFY(sameBits(tarvex::storeAsSingle(value), expected));
}

void NumberConversionTest::writesSingles_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("expected");

    // Only as many digits are written as are needed to read the same Single back: eight here, out
    // of the value's exact twenty.
    QTest::newRow("175 / 70") << 22.857143402099609375f << "22,857143";
    QTest::newRow("160 / 50") << 19.53125f << "19,53125";
    QTest::newRow("whole") << 25.0f << "25";
    QTest::newRow("just below 30") << 29.999998092651367f << "29,999998";
    QTest::newRow("zero") << 0.0f << "0";
    QTest::newRow("negative zero") << -0.0f << "-0";
    QTest::newRow("negative") << -22.857143f << "-22,857143";
    QTest::newRow("large, with exponent") << 1e20f << "1e+20";
    // The shorter form wins: "1e-04" has five characters, "0,0001" six.
    QTest::newRow("small, with exponent") << 0.0001f << "1e-04";
    // The value is about 1.4e-45, but the single digit 1 is enough, since 1e-45 lies nearer to it
    // than to 0 or to twice the value.
    QTest::newRow("smallest subnormal") << std::numeric_limits<float>::denorm_min() << "1e-45";
    QTest::newRow("largest") << std::numeric_limits<float>::max() << "3,4028235e+38";
    QTest::newRow("infinity") << infSingle << "unendlich";
    QTest::newRow("negative infinity") << -infSingle << "-unendlich";
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << "keine Zahl";
    // The sign of a NaN is not written, unlike that of zero and infinity.
    QTest::newRow("negative not a number") << -std::numeric_limits<float>::quiet_NaN() << "keine Zahl";
}

void NumberConversionTest::writesSingles()
{
    QFETCH(float, value);
    QFETCH(QString, expected);
    QCOMPARE(qtText(singleToText(value)), expected);
}

void NumberConversionTest::writtenSinglesReadBack()
{
    std::mt19937 random(20261213);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 100000; ++i) {
        // Uniform bits make each exponent equally likely, so subnormals and extreme sizes turn up
        // too. About one pattern in 256 is an infinity or a NaN; these are written as words and
        // skipped.
        const float value = std::bit_cast<float>(bits(random));
        if (!std::isfinite(value))
            continue;
        const Text text = singleToText(value);
        QVERIFY2(text.find_first_of(u". ") == Text::npos, qPrintable(qtText(text)));
        // The way back rounds twice, first to a double and then to a Single, and must still arrive
        // at the same bits.
        const float back = tarvex::storeAsSingle(textToNumber(text));
        QVERIFY2(sameBits(back, value), qPrintable(qtText(text)));
    }
}

void NumberConversionTest::ownReadingIsTheStandardLibrarysOwn()
{
    // Where the library has no floating-point from_chars, textToNumber
    // reads with decimalToDouble: for every decimal it must give what
    // from_chars gives here, to the bit. The hard ones lie halfway between
    // two doubles, or a trace beside that, and need every digit; long double
    // holds such a midpoint exactly, and writes all its digits.
    const auto expected = [](const std::string &number) {
        // The numbers are plain ASCII, so widening each char gives the same text in UTF-16.
        return textToNumber(Text(number.begin(), number.end()));
    };
    const auto check = [&](const std::string &number) {
        const double own = decimalToDouble(number);
        QVERIFY2(sameBits(own, expected(number)),
                 qPrintable(QString::fromStdString(number.substr(0, 60) + (number.size() > 60 ? "..." : ""))));
    };
    const auto written = [](auto value, auto... format) {
        // The longest text is the midpoint with 1100 places, about 1107 characters with its point
        // and exponent. More places need a larger buffer.
        char buffer[1200];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
        return std::string(buffer, result.ptr);
    };
    std::mt19937_64 random(20270104);
    std::uniform_int_distribution<std::uint64_t> bits(0, 0x7fefffffffffffff); // every positive finite double
    for (int i = 0; i < 10000; ++i) {
        // The first four turns take the smallest subnormal, the smallest normal, the largest
        // double and 1, which random bits would hardly ever hit.
        const double value = i < 4 ? std::array{std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                                                std::numeric_limits<double>::max(), 1.0}[i]
                                   : std::bit_cast<double>(bits(random));
        check(written(value));
        check(written(value, std::chars_format::scientific, 16));
        check(written(value, std::chars_format::fixed));
        // Above the largest double, the next would be an ulp further on.
        const long double above = value == std::numeric_limits<double>::max()
                                      ? 2.0L * value - std::nextafter(value, 0.0)
                                      : std::nextafter(value, inf);
        // The sum is formed in long double because it needs 54 significant bits, one more than a
        // double has, and at the top it exceeds the double range.
        const long double midpoint = (static_cast<long double>(value) + above) / 2;
        const std::string halfway = written(midpoint, std::chars_format::scientific, 1100);
        check(halfway);
        const std::size_t exponentAt = halfway.find('e');
        const std::string digits = halfway.substr(0, exponentAt);
        const std::string exponent = halfway.substr(exponentAt);
        check(digits.substr(0, 800) + exponent); // the midpoint cut short: below it
        check(digits + "1" + exponent); // a trace above it
        // Moves the trace 900 zeros past the last digit that counts. For the value 1 the midpoint
        // is 1 + 2^-53, a tie that goes to 1; with the trace it must become 1 + 2^-52. A reader
        // that ignores far digits would still see a tie.
        check(digits.substr(0, digits.find_last_not_of('0') + 1) + std::string(900, '0') + "1" + exponent);
    }
    // The pairs enclose the two limits: half the smallest subnormal is about
    // 2.47032822920623272e-324, so ...327 gives 0 and ...328 the subnormal; likewise ...158e308
    // gives the largest double and ...159e308 infinity.
    for (const char *number : {"0", "0.000", "1e400", "1e-400", "2.4703282292062327e-324", "2.4703282292062328e-324",
                               "1.7976931348623158e308", "1.7976931348623159e308", "00012.500", ".5", "5.", "9e-325",
                               "1e99999999999999999999", "1e-99999999999999999999"})
        check(number);
}

void NumberConversionTest::layoutOfShortestDigitsIsToCharsOwn()
{
    // Where the library has no floating-point to_chars, the shortest digits
    // come in another layout and are laid out again: given them in
    // scientific form, the result must be what to_chars writes.
    std::mt19937 random(20261214);
    std::uniform_int_distribution<std::uint32_t> bits;
    const auto written = [](float value, auto... format) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
        return std::string(buffer, result.ptr);
    };
    for (int i = 0; i < 200000; ++i) {
        // The first 40 turns walk from 1e-20 to 1.5e19, odd ones times 1.5, past the sizes where
        // the layout changes between fixed and scientific.
        const float value = i < 40 ? std::pow(10.0f, float(i - 20)) * (i % 2 ? 1.5f : 1.0f)
                                   : std::bit_cast<float>(bits(random));
        if (!std::isfinite(value))
            continue;
        const std::string expected = written(value);
        const std::string fromScientific = layOutLikeToChars(value, written(value, std::chars_format::scientific));
        QVERIFY2(fromScientific == expected, qPrintable(QString::fromStdString(expected + " / " + fromScientific)));
    }
    // And in the fixed forms fmt writes, the shortest digits padded with zeros.
    QCOMPARE(layOutLikeToChars(22.857143f, "22.857143"), std::string("22.857143"));
    QCOMPARE(layOutLikeToChars(1.5e11f, "150000000000"), std::string("1.5e+11"));
    QCOMPARE(layOutLikeToChars(0.0001f, "0.0001"), std::string("1e-04"));
    // Here "0.001" and "1e-03" are equally long, and the tie goes to the fixed form.
    QCOMPARE(layOutLikeToChars(0.001f, "0.001"), std::string("0.001"));
    QCOMPARE(layOutLikeToChars(0.00001f, "0.00001"), std::string("1e-05"));
    QCOMPARE(layOutLikeToChars(-1e20f, "-1e+20"), std::string("-1e+20"));
    // A large whole number in fixed form gets its exact digits, not the shortest ones padded with
    // zeros. That is why layOutLikeToChars needs the value as well as the digits.
    QCOMPARE(layOutLikeToChars(-104385888256.0f, "-104385890000"), std::string("-104385888256"));
    QCOMPARE(layOutLikeToChars(-0.0f, "-0"), std::string("-0"));
    // And as Dragonbox gives them: the digits as a whole number, and their
    // power of ten.
    QCOMPARE(layOutLikeToChars(22.857143f, "22857143e-6"), std::string("22.857143"));
    // The point moves behind the first digit, so the exponent grows by one: 15e10 is 1.5e+11.
    QCOMPARE(layOutLikeToChars(1.5e11f, "15e10"), std::string("1.5e+11"));
    QCOMPARE(layOutLikeToChars(-0.0001f, "-1e-4"), std::string("-1e-04"));
    QCOMPARE(layOutLikeToChars(0.0f, "0e0"), std::string("0"));
}

// No application object is created, as no slot needs an event loop. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(NumberConversionTest)
#include "tst_numberconversion.moc"
