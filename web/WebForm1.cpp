#include "WebForm1.h"

#include "AnswerAwaited.h"
#include "ClickHandler.h"
#include "HeldPrintSurface.h"

namespace tarvex {

bool WebForm1::Command1_Click()
{
    Module1 module = module_;
    HeldPrintSurface held;
    const auto keep = [&] {
        module_ = module;
        held.printOn(surface_);
    };
    dialog_.startRun();
    try {
        tarvex::Command1_Click(module, held, dialog_);
    } catch (const AnswerAwaited &) {
        return false;
    } catch (...) {
        // Not a run-time error of the program: what it did before stands, as
        // it would have stood printed straight on the page.
        keep();
        throw;
    }
    keep();
    return true;
}

} // namespace tarvex
