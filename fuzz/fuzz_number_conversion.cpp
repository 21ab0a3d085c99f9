// Properties of text to number and of writing a Single:
// - the value is what strtod makes of the number at the start of the text;
// - a Single written out reads back as the same Single;
// - a text's length, not its content, bounds the time it takes to read.

#include "NumberConversion.h"
#include "RuntimeError.h"
#include "Utf8Conversion.h"

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

using namespace tarvex;

namespace {

[[noreturn]] void fail(const char *what, const std::string &detail)
{
    std::fprintf(stderr, "property violated: %s: %s\n", what, detail.c_str());
    std::abort();
}

bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The number at the start of the text, as strtod reads it in the C locale:
// blanks, sign, digits with one separator, an exponent that has digits.
// Nothing if the text does not start with a number.
std::optional<std::string> numberText(TextView text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\u00A0'))
        ++i;
    std::string number;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        number += char(text[i++]);
    bool digits = false;
    bool separator = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= u'0' && c <= u'9') {
            number += char(c);
            digits = true;
        } else if ((c == u',' || c == u'.') && !separator) {
            number += '.';
            separator = true;
        } else {
            break;
        }
    }
    if (!digits)
        return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        std::string exponent = "e";
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            exponent += char(text[j++]);
        bool exponentDigits = false;
        for (; j < text.size() && text[j] >= u'0' && text[j] <= u'9'; ++j) {
            exponent += char(text[j]);
            exponentDigits = true;
        }
        if (exponentDigits)
            number += exponent;
    }
    return number;
}

void checkAgainstStrtod(TextView text)
{
    std::optional<double> value;
    try {
        value = textToNumber(text);
    } catch (const RuntimeError &) {
    }
    const std::optional<std::string> expectedText = numberText(text);
    if (text.empty()) {
        if (!value || !sameBits(*value, 0.0))
            fail("empty text", "not 0");
        return;
    }
    if (!expectedText) {
        if (value)
            fail("text without a number was read", toUtf8(text));
        return;
    }
    if (!value)
        fail("number not read", *expectedText);
    const double expected = std::strtod(expectedText->c_str(), nullptr);
    if (!sameBits(*value, expected))
        fail("value differs from strtod", *expectedText);
}

void checkWrittenSingle(Single value)
{
    const Text text = singleToText(value);
    if (std::isnan(value)) {
        if (text != u"keine Zahl")
            fail("NaN written as", toUtf8(text));
        return;
    }
    if (std::isinf(value)) {
        if (text != (value > 0 ? u"unendlich" : u"-unendlich"))
            fail("infinity written as", toUtf8(text));
        return;
    }
    if (text.find_first_of(u". ") != Text::npos)
        fail("written with a point or a blank", toUtf8(text));
    const Single back = storeAsSingle(textToNumber(text));
    if (std::bit_cast<std::uint32_t>(back) != std::bit_cast<std::uint32_t>(value))
        fail("written Single does not read back", toUtf8(text));
}

// Every so often, blow the input up to a quarter of a megabyte and time it.
// Linear reading takes a millisecond or so; anything quadratic takes minutes.
void checkLinearTime(TextView text)
{
    static unsigned calls = 0;
    if (text.empty() || ++calls % 512 != 0)
        return;
    Text large;
    while (large.size() < 256 * 1024)
        large += text;
    const auto start = std::chrono::steady_clock::now();
    try {
        (void)textToNumber(large);
    } catch (const RuntimeError &) {
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (elapsed > std::chrono::seconds(2))
        fail("reading 256 KiB took more than 2 s", toUtf8(text.substr(0, 80)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Text text = fromUtf8({reinterpret_cast<const char *>(data), size});
    checkAgainstStrtod(text);
    try {
        checkWrittenSingle(storeAsSingle(textToNumber(text)));
    } catch (const RuntimeError &) {
    }
    if (size >= sizeof(std::uint32_t)) {
        std::uint32_t bits;
        std::memcpy(&bits, data, sizeof bits);
        checkWrittenSingle(std::bit_cast<Single>(bits));
    }
    checkLinearTime(text);
    return 0;
}
