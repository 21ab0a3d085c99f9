#pragma once

namespace tarvex {

// What tarvex's command line asks for before any display is needed:
// -h/--help and -V/--version, anywhere on the line, answer on standard
// output, and whether a Qt platform or display was chosen (-platform,
// -display, or QT_QPA_PLATFORM). Qt takes its own
// options when the application starts; whatever it leaves is refused.
class WindowCommandLine {
public:
    enum class Action { Run, Help, Version };

    WindowCommandLine(int argc, const char *const *argv);

    Action action() const noexcept { return action_; }
    // A platform chosen by name: then that platform, not the lack of a
    // display, decides whether the window can open, and Qt says why not.
    bool platformChosen() const noexcept { return platformChosen_; }

    // For Help and Version: writes the answer and gives the exit status:
    // 0, or 1 if it could not be written (said on standard error).
    int answer() const;

    // Before Qt has started, where no display can be reached and the
    // action is Run: 2, with a German message on standard error, for the
    // first argument that is not one of Qt's options; 0 otherwise. An
    // unknown argument is then said as such, not as the missing display.
    static int refuseUnknown(int argc, const char *const *argv);

    // After Qt has taken its options: 2, with a German message on standard
    // error, if any argument is left; 0 otherwise.
    static int refuseLeftovers(int argc, const char *const *argv);

    // Before Qt starts, which would take such an option without its value
    // and go on: 2, with a German message on standard error, if one of Qt's
    // options that take a value ends the line; 0 otherwise.
    static int refuseMissingValue(int argc, const char *const *argv);

    static const char *usage();

private:
    Action action_ = Action::Run;
    bool platformChosen_ = false;
};

} // namespace tarvex
