#include "Win32ComApartment.h"

#include <objbase.h>

namespace tarvex {

Win32ComApartment::~Win32ComApartment()
{
    if (entered_)
        CoUninitialize();
}

bool Win32ComApartment::enter()
{
    if (!tried_) {
        tried_ = true;
        entered_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    }
    return entered_;
}

} // namespace tarvex
