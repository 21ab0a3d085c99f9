#include "WindowHost.h"

#include <QIcon>

namespace tarvex {

namespace {

// Set before the application object exists, so the platform sees them from
// the start: WM_CLASS on X11, the app id on Wayland.
int &describeApplication(int &argc)
{
    QCoreApplication::setApplicationName(QStringLiteral("tarvex"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.00"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tarvex.tarvex"));
    return argc;
}

QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 32, 64, 128})
        icon.addFile(QStringLiteral(":/icons/tarvex-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

WindowHost::WindowHost(int &argc, char **argv)
    : application_(describeApplication(argc), argv), form_(module_)
{
    QApplication::setWindowIcon(applicationIcon());
}

int WindowHost::start()
{
    form_.show();
    return application_.exec();
}

} // namespace tarvex
