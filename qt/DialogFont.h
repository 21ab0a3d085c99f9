#pragma once

#include <QFont>

namespace tarvex {

// The face the input dialogs are set in. They take the desktop's font, as
// every dialog does; but where a desktop leaves its default to fontconfig,
// and no font that fontconfig prefers for sans-serif is installed, Qt's
// default family resolves to whatever comes first, on a minimal system a
// typewriter face such as Liberation Mono. The dialogs then take the
// desktop's sans-serif face in its place. It does not touch the window's
// own fonts, which are the form's (Arial, or the face that stands in for
// it).
class DialogFont {
public:
    // `font` where it resolves to a proportional face; else the same font
    // in the sans-serif face, where one is installed.
    static QFont proportional(const QFont &font);
};

} // namespace tarvex
