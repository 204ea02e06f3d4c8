// The interface's fonts: the rimmed copies of the plain font are found for every size of
// text and lay it out exactly as the plain font does.
#include "engine/ui/draw/TextFonts.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <imgui.h>

namespace {

TEST(TextFonts, EachSizeOfLightTextFindsARimmedCopyThatLaysItOutLikeThePlainFont) {
    ImFontAtlas atlas;
    ASSERT_TRUE(Engine::TextFonts::Add(atlas, {}, 32.0f));
    const ImFont* plain = atlas.Fonts[0];
    for (const float size : {6.0f, 13.0f, 21.9f, 22.0f, 40.0f, 66.0f, 96.0f}) {
        SCOPED_TRACE(size);
        const ImFont* rimmed = Engine::TextFonts::Rimmed(atlas, size);
        ASSERT_NE(rimmed, nullptr);
        EXPECT_NE(rimmed, plain);
        EXPECT_EQ(rimmed->CalcTextSizeA(size, FLT_MAX, 0.0f, "Round 1").x,
                  plain->CalcTextSizeA(size, FLT_MAX, 0.0f, "Round 1").x);
    }
    EXPECT_NE(Engine::TextFonts::Rimmed(atlas, 13.0f), Engine::TextFonts::Rimmed(atlas, 40.0f))
        << "small text takes a relatively wider rim";
    ImFontAtlas bare;
    bare.AddFontDefault();
    EXPECT_EQ(Engine::TextFonts::Rimmed(bare, 20.0f), nullptr) << "an atlas without the copies has none";
}

} // namespace
