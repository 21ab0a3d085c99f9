#include "Win32WindowHost.h"

#include <commctrl.h>

namespace tarvex {

Win32WindowHost::Win32WindowHost(HINSTANCE instance, int showCommand)
    : instance_(instance), showCommand_(showCommand), form_(module_, instance, com_)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

int Win32WindowHost::start()
{
    if (!Win32Form1::registerClass(instance_) || !form_.create())
        return 1;
    form_.show(showCommand_);
    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        if (got == -1)
            return 1;
        if (form_.pressOnReturn(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace tarvex
