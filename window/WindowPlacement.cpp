#include "WindowPlacement.h"

#include <algorithm>

namespace tarvex {
namespace {

// The start of a span of `length` centred on [areaStart, areaEnd) of the
// monitor, moved into [workStart, workEnd) where it would leave it; where it
// does not fit at all, its start (the title bar, the left edge) stays in.
int centredWithin(int areaStart, int areaLength, int workStart, int workEnd, int length)
{
    int start = areaStart + (areaLength - length) / 2;
    start = std::min(start, workEnd - length);
    return std::max(start, workStart);
}

} // namespace

ScreenPoint WindowPlacement::home(const ScreenRect &monitor, const ScreenRect &workArea, int outerWidth,
                                  int outerHeight)
{
    return {centredWithin(monitor.left, monitor.width, workArea.left, workArea.right(), outerWidth),
            centredWithin(monitor.top, monitor.height, workArea.top, workArea.bottom(), outerHeight)};
}

WindowPlacement::Step WindowPlacement::disturbed(bool atHome)
{
    if (atHome)
        return settled();
    // The window manager's answer to our own return counts toward that
    // return; anything else starts afresh.
    if (!returning_)
        tries_ = 0;
    return Step::WaitForQuiet;
}

WindowPlacement::Step WindowPlacement::homeChanged(bool atHome)
{
    if (atHome)
        return settled();
    tries_ = 0;
    return goHome();
}

WindowPlacement::Step WindowPlacement::quiet(bool atHome, bool buttonHeld)
{
    if (atHome)
        return settled();
    returning_ = false;
    // The drag goes on, held still: a return now would be refused, and the
    // drop brings no move of its own to wake the window.
    if (buttonHeld)
        return Step::WaitForRelease;
    if (tries_ >= triesPerDisturbance)
        return Step::Rest;
    return goHome();
}

WindowPlacement::Step WindowPlacement::released(bool atHome)
{
    if (atHome)
        return settled();
    // The drop ends the drag: a disturbance of its own, with every try.
    tries_ = 0;
    return Step::WaitForQuiet;
}

WindowPlacement::Step WindowPlacement::goHome()
{
    ++tries_;
    returning_ = true;
    return Step::GoHome;
}

WindowPlacement::Step WindowPlacement::settled()
{
    tries_ = 0;
    returning_ = false;
    return Step::Rest;
}

} // namespace tarvex
