#include "platform/ConsoleFont.h"

#include <QStringList>

QFont ConsoleFont(int nPixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    // Without either family, any fixed-pitch face rather than a proportional one.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(nPixelSize);
    font.setWeight(QFont::Normal);
    return font;
}
