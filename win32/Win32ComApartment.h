#pragma once

namespace tarvex {

// The UI thread's COM apartment, entered when COM is first needed (by the
// screen-reader annotations) and left only when this object goes: the
// program's host makes it before the window and destroys it after, so that
// COM outlives everything that uses it. A start without a screen reader
// does not load COM at all.
class Win32ComApartment {
public:
    Win32ComApartment() = default;
    ~Win32ComApartment();
    Win32ComApartment(const Win32ComApartment &) = delete;
    Win32ComApartment &operator=(const Win32ComApartment &) = delete;

    // Whether COM can be used on this thread now.
    bool enter();

private:
    bool tried_ = false;
    bool entered_ = false;
};

} // namespace tarvex
