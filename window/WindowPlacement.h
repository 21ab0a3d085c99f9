#pragma once

// Where Form1 belongs on the screen, and when it goes back there: one policy
// for every window front end.
//
// Home is the window, frame included, centred on its monitor; where that
// would leave the monitor's work area (a task bar, a panel, a small screen
// at a large scale), the window stays inside the work area instead, title bar
// first. After anything else moves, resizes or enlarges the window, it goes
// back once the moves have been quiet for a moment, so an interactive move
// is not fought; where a mouse button is still held then (a drag paused over
// its drop place, which a window manager may hold the window for), once the
// button is let go. Where a return does not arrive (a window manager that
// refuses or constrains the move), it tries once more and then rests until
// the next real disturbance or a change of where home is: idle means idle.
//
// Plain data and decisions on the C++ standard library: no toolkit, no
// timers, no windows. Each window front end supplies its measurements, all
// in one kind of pixels, keeps the quiet timer and carries out the moves.

namespace tarvex {

struct ScreenPoint {
    int x;
    int y;
    friend bool operator==(const ScreenPoint &, const ScreenPoint &) = default;
};

struct ScreenRect {
    int left;
    int top;
    int width;
    int height;
    int right() const { return left + width; } // exclusive
    int bottom() const { return top + height; } // exclusive
};

class WindowPlacement {
public:
    // What the window does next.
    enum class Step {
        Rest,         // nothing; no timer runs
        WaitForQuiet, // (re)start the quiet timer
        GoHome,       // go home now, then start the quiet timer to look again
        WaitForRelease, // no timer; tell released() when the buttons are let go
    };

    // How long moves must have stopped before the window goes back.
    static constexpr int quietMilliseconds = 300;
    // Returns in a row that may fail before the window rests: window managers
    // apply state changes and our requests in either order, so the first
    // may be undone by what came before it.
    static constexpr int triesPerDisturbance = 2;

    // The top-left corner of the window, frame included, at home.
    static ScreenPoint home(const ScreenRect &monitor, const ScreenRect &workArea, int outerWidth, int outerHeight);

    // Something else moved, resized or enlarged the window.
    Step disturbed(bool atHome);
    // Where home is changed: a screen, its work area, the frame or the scale.
    Step homeChanged(bool atHome);
    // The quiet timer ran out, with a mouse button held down or not.
    Step quiet(bool atHome, bool buttonHeld = false);
    // The buttons held when the timer ran out were let go.
    Step released(bool atHome);


private:
    Step goHome();
    Step settled();

    int tries_ = 0;
    // Between a return and the next quiet moment: moves now are the
    // answer to our own request, not somebody else's.
    bool returning_ = false;
};

} // namespace tarvex
