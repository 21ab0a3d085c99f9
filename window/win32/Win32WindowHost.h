#pragma once

#include "Module1.h"
#include "ProgramHost.h"
#include "Win32Form1.h"

#include <windows.h>

namespace tarvex {

// Runs the program with its window on Windows: creates Form1, shows it
// centred with the focus on its button, and runs the message loop until the
// form is closed.
class Win32WindowHost : public ProgramHost {
public:
    Win32WindowHost(HINSTANCE instance, int showCommand);

    int start() override;

private:
    // COM for the whole life of the window: made before it, ended after it.
    class ComApartment {
    public:
        ComApartment();
        ~ComApartment();
        ComApartment(const ComApartment &) = delete;
        ComApartment &operator=(const ComApartment &) = delete;

    private:
        bool initialized_;
    };

    HINSTANCE instance_;
    int showCommand_;
    ComApartment com_;
    Module1 module_;
    Win32Form1 form_;
};

} // namespace tarvex
