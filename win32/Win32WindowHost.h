#pragma once

#include "Module1.h"
#include "ProgramHost.h"
#include "Win32ComApartment.h"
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
    HINSTANCE instance_;
    int showCommand_;
    Win32ComApartment com_; // before the form: COM outlives the window
    Module1 module_;
    Win32Form1 form_;
};

} // namespace tarvex
