#pragma once
// Checks for the tests that run where no QtTest is at hand (the console's
// contract and the same results on every build, under Wine and under Node):
// each check a line, "PASS   : name" or "FAIL!  : name detail", as QtTest
// writes them, then "Totals: N passed, N failed" and the exit status.

#include <cstdio>
#include <string>

namespace tarvex::testing {

class PlainChecks {
public:
    void check(bool holds, const std::string &name, const std::string &detail = {})
    {
        if (holds) {
            ++passed_;
            std::printf("PASS   : %s\n", name.c_str());
        } else {
            ++failed_;
            std::printf("FAIL!  : %s %s\n", name.c_str(), detail.c_str());
        }
    }

    // The totals, and the exit status for ctest.
    int finish() const
    {
        std::printf("Totals: %d passed, %d failed\n", passed_, failed_);
        return failed_ == 0 ? 0 : 1;
    }

private:
    int passed_ = 0;
    int failed_ = 0;
};

} // namespace tarvex::testing
