#include "DialogFont.h"

#include <QFontInfo>
#include <QStringList>

namespace tarvex {

QFont DialogFont::proportional(const QFont &font)
{
    if (!QFontInfo(font).fixedPitch())
        return font;
    QFont sans = font;
    // The generic family, not Qt's "Sans Serif", which fontconfig knows by
    // no name and matches to the first font it has.
    sans.setFamilies({QStringLiteral("sans-serif")});
    sans.setStyleHint(QFont::SansSerif);
    return QFontInfo(sans).fixedPitch() ? font : sans;
}

} // namespace tarvex
