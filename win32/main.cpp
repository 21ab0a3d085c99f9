#include "Win32SystemFunctions.h"
#include "Win32WindowHost.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    tarvex::Win32SystemFunctions::loadLibrariesFromSystemFolderOnly();
    tarvex::Win32WindowHost host(instance, showCommand);
    return host.start();
}
