#include "platform/ConsoleFont.h"

#include <QFontInfo>
#include <QStringList>
#include <gtest/gtest.h>

TEST(ConsoleFont, IsCourierNewOrItsTwinAtTheSizeAsked)
{
    // The tape heads, the console and the printout (in twips).
    for (int size : {14, 16, 240}) {
        const QFont font = ConsoleFont(size);
        EXPECT_EQ(font.families(), (QStringList{QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")}));
        EXPECT_EQ(font.pixelSize(), size);
        EXPECT_EQ(font.weight(), QFont::Normal);
        // Whatever face the system finds for it, its characters line up.
        EXPECT_TRUE(QFontInfo(font).fixedPitch()) << size;
    }
}
