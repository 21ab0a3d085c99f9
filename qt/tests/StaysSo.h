#pragma once

#include <QTest>

namespace tarvex::testing {

// The one check in the Qt tests that something does not happen: `condition`
// holds now, and still holds once `milliseconds` have passed with their
// events processed. It waits for a time, as such a check must; the other
// waits are for a state (QTRY_…, qWaitFor).
template <typename Condition>
bool staysSo(Condition condition, int milliseconds)
{
    if (!condition())
        return false;
    QTest::qWait(milliseconds);
    return condition();
}

} // namespace tarvex::testing
