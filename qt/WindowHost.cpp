#include "WindowHost.h"

#include "GermanTranslations.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>

namespace tarvex {

namespace {

// Set before the application object exists, so the platform sees them from
// the start: WM_CLASS on X11, the app id on Wayland.
int &describeApplication(int &argc)
{
    QCoreApplication::setApplicationName(QStringLiteral("tarvex"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARVEX_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tarvex.tarvex"));
    return argc;
}

// The icon's pixels are stored raw: decoding even a PNG makes Qt load and
// probe every image-format plugin, which would slow down every start.
QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 32, 64}) {
        const QByteArray pixels = QResource(QStringLiteral(":/icons/tarvex-%1.rgba").arg(size)).uncompressedData();
        if (pixels.size() != qsizetype(size) * size * 4)
            continue;
        const QImage image(reinterpret_cast<const uchar *>(pixels.constData()), size, size,
                           QImage::Format_RGBA8888);
        icon.addPixmap(QPixmap::fromImage(image.copy()));
    }
    return icon;
}

} // namespace

WindowHost::WindowHost(int &argc, char **argv)
    : application_(describeApplication(argc), argv), translated_(installGermanTranslations(application_)),
      form_(module_)
{
    QApplication::setWindowIcon(applicationIcon());
}

int WindowHost::start()
{
    form_.show();
    return application_.exec();
}

} // namespace tarvex
