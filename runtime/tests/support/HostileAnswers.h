#pragma once
// Answers that a careless or hostile user may give, and what the activation
// then prints: one table that every front end's tests run through their own
// dialogs (the core's handler with a scripted dialog, the window's input
// dialogs, the console's lines). The texts printed are the fixture's
// (ExpectedTexts.h).
//
// Plain C++ without a toolkit, so that the console's tests, which run on
// every build, read it too.

#include "ExpectedTexts.h"

#include <string>
#include <vector>

namespace tarvex::testing {

struct HostileAnswer {
    const char *name;
    std::u16string height;
    std::u16string weight;
    const std::string *printed; // one of ExpectedTexts.h's results
};

inline const std::vector<HostileAnswer> &hostileAnswers()
{
    static const std::vector<HostileAnswer> answers{
        // A text field keeps at most 32767 characters of it, the console as
        // much of a line: still a number far beyond the Single range.
        {"a megabyte", std::u16string(1 << 20, u'7'), u"70", &expected::noWeight},
        {"NUL and escape sequences", std::u16string(u"175\u0000x", 5), u"\u001b[2J70", &expected::noWeight},
        {"right-to-left override", u"\u202E175", u"70", &expected::noHeight},
        {"emoji after the numbers", u"175\U0001F600", u"70 \U0001F4AA", &expected::ideal},
        {"nan and inf are no numbers", u"nan", u"inf", &expected::noNumber},
        {"height beyond every range", u"1e999999", u"70", &expected::noWeight},
        {"weight beyond every range", u"175", u"1e999999", &expected::noHeight},
        {"negative zero weight", u"175", u"-0", &expected::negativeZero},
    };
    return answers;
}

} // namespace tarvex::testing
