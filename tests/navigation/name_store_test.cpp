/*
 * Checks how a typed info text is cut to fit and stored.
 */
#include "navigation/name_store.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

TEST(InfoTextStore, DropsADoubleByteCharacterThatWouldNotFit)
{
    ParameterImage image;
    const CodePage page = CodePageForLanguage(81);
    // The 127 letters take bytes 0 to 126, so the two-byte character would need byte 128.
    const QString typed = QString(127, u'a') + QStringLiteral("\u3042") + QStringLiteral("  ");
    EXPECT_EQ(FitInfoText(typed, page), QString(127, u'a'));
    EXPECT_TRUE(CommitInfoText(image, typed, page));
    EXPECT_EQ(image.SceneHeader.InfoText[126], 'a');
    EXPECT_EQ(image.SceneHeader.InfoText[127], ' ');
}

} // namespace
} // namespace kdm
