// The same answers give the same results on every build, to the bit: the
// conversion of typed text, the stored index and its fault, the written
// number and the verdict. A fixed, generated set of answers runs through
// all of them, and a digest of everything they give must match the one
// recorded here. A few well-known results are checked on their own first,
// so that a mismatch there says which.

#include "BodyMassIndex.h"
#include "ExpectedTexts.h"
#include "IndexCases.h"
#include "NumberConversion.h"
#include "PlainChecks.h"
#include "RuntimeError.h"
#include "SameBits.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include <utf8.h>

using namespace tarvex;
using tarvex::testing::bitsAs;

namespace {

// Recorded from the Linux build; every other build must give the same.
constexpr std::uint64_t expectedDigest = 0x843ea6252608a587;
constexpr int answerPairs = 200000;

class Digest {
public:
    void addWord(std::uint64_t value)
    {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (value >> (8 * i)) & 0xFF;
            hash_ *= 0x100000001b3ULL;
        }
    }
    void addText(TextView text)
    {
        addWord(text.size());
        for (char16_t unit : text)
            addWord(unit);
    }
    // Any NaN alike: its payload is not part of the result.
    void addSingle(Single value) { addWord(std::isnan(value) ? 0x7FC00000u : bitsAs<std::uint32_t>(value)); }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// splitmix64: the same numbers from the same seed, whatever the library.
class Numbers {
public:
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int below(int bound) { return static_cast<int>(next() % static_cast<std::uint64_t>(bound)); }

private:
    std::uint64_t state_ = 20261213;
};

// An answer as a user might type it: mostly plausible numbers, with commas,
// points, exponents, signs, units and stray text mixed in.
Text typedAnswer(Numbers &numbers)
{
    Text text;
    switch (numbers.below(8)) {
    case 0:
        return text; // cancelled
    case 1:
        text += u'-';
        break;
    case 2:
        text += u' ';
        break;
    default:
        break;
    }
    const int digits = 1 + numbers.below(numbers.below(4) == 0 ? 25 : 4);
    for (int i = 0; i < digits; ++i)
        text += static_cast<char16_t>(u'0' + numbers.below(10));
    if (numbers.below(2) == 0) {
        text += numbers.below(2) == 0 ? u',' : u'.';
        const int fraction = numbers.below(12);
        for (int i = 0; i < fraction; ++i)
            text += static_cast<char16_t>(u'0' + numbers.below(10));
    }
    if (numbers.below(6) == 0) {
        text += u'e';
        if (numbers.below(2) == 0)
            text += u'-';
        const int exponent = numbers.below(400);
        for (char c : std::to_string(exponent))
            text += static_cast<char16_t>(c);
    }
    if (numbers.below(5) == 0)
        text += numbers.below(2) == 0 ? Text(u" kg") : Text(u"cm");
    return text;
}

Single stored(TextView answer, bool &failed)
{
    try {
        failed = false;
        return storeAsSingle(textToNumber(answer));
    } catch (const RuntimeError &) {
        failed = true;
        return 0;
    }
}

tarvex::testing::PlainChecks checks;

void expect(bool holds, const char *what)
{
    checks.check(holds, what);
}

// A verdict's place, from the lowest index up, among the fixture's; one
// past the last where the program chose a text the fixture does not hold.
std::uint64_t verdictNumber(TextView verdict)
{
    const std::string written = utf8::utf16to8(verdict);
    std::uint64_t number = 0;
    while (number < expected::verdicts.size() && expected::verdicts[number] != written)
        ++number;
    return number;
}

void checkWellKnownResults()
{
    for (const tarvex::testing::IndexCase &known : tarvex::testing::indexCases) {
        const IndexResult result = computeIndex(known.height, known.weight);
        expect(tarvex::testing::sameBits(result.index, known.index) && result.fault == known.fault, known.name);
    }
    for (const auto &caller : tarvex::testing::callersFlags) {
        for (const auto &computation : tarvex::testing::flagComputations) {
            const auto [result, flagsAfter] =
                tarvex::testing::computeAfterCallersFlags(caller.flags, computation.height, computation.weight);
            expect(result.fault == computation.fault && flagsAfter == caller.flags,
                   (std::string("caller's flags ") + caller.name + ", " + computation.name).c_str());
        }
    }

    const IndexResult ideal = computeIndex(175, 70);
    expect(singleToText(ideal.index) == u"22,857143", "22.857143402099609375 is written 22,857143");
    const IndexResult justBelowThirty = computeIndex(170, storeAsSingle(textToNumber(u"86,7")));
    expect(singleToText(justBelowThirty.index) == u"29,999998"
               && verdictNumber(chooseVerdict(justBelowThirty.index)) == 4,
           "170 cm, 86,7 kg stay below 30");
    expect(storeAsSingle(textToNumber(u"1e999999")) == INFINITY && textToNumber(u"1e-999999") == 0,
           "beyond the double range: infinity and zero");
    expect(textToNumber(u"9007199254740993") == 9007199254740992.0, "halfway rounds to even");
}

std::uint64_t digestOfGeneratedAnswers()
{
    Digest digest;
    Numbers numbers;
    for (int i = 0; i < answerPairs; ++i) {
        const Text heightText = typedAnswer(numbers);
        const Text weightText = typedAnswer(numbers);
        bool heightFailed = false, weightFailed = false;
        const Single height = stored(heightText, heightFailed);
        const Single weight = stored(weightText, weightFailed);
        const IndexResult result = computeIndex(height, weight);
        digest.addSingle(height);
        digest.addSingle(weight);
        digest.addWord(std::uint64_t{heightFailed} << 2 | std::uint64_t{weightFailed} << 1 | std::uint64_t{result.fault});
        digest.addSingle(result.index);
        digest.addText(singleToText(result.index));
        // The verdict by its place among the fixture's, so that a verdict's
        // wording changes no digest; which verdict is chosen does.
        digest.addWord(verdictNumber(chooseVerdict(result.index)));

        // Any Single at all, from its bits: written and read back.
        const auto bits = static_cast<std::uint32_t>(numbers.next());
        const Single any = bitsAs<Single>(bits);
        const Text written = singleToText(any);
        digest.addText(written);
        if (std::isfinite(any)) {
            bool failed = false;
            digest.addSingle(stored(written, failed));
        }
    }
    return digest.value();
}

} // namespace

int main()
{
    checkWellKnownResults();
    const std::uint64_t digest = digestOfGeneratedAnswers();
    std::printf("digest of %d generated answer pairs: %016llx\n", answerPairs,
                static_cast<unsigned long long>(digest));
    expect(digest == expectedDigest, "the generated answers give the recorded results");
    return checks.finish();
}
