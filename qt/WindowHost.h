#pragma once

#include "Form1.h"
#include "Module1.h"
#include "ProgramHost.h"

#include <QApplication>

namespace tarvex {

// Runs the program with its window: creates the application and Form1,
// shows the form centred with the focus on its button, and runs the event
// loop until the form is closed.
class WindowHost : public ProgramHost {
public:
    WindowHost(int &argc, char **argv);

    int start() override;

private:
    QApplication application_;
    bool translated_; // before any widget, so that each is made in German
    Module1 module_;
    Form1 form_;
};

} // namespace tarvex
