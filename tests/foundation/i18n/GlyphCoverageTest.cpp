// The interface font draws every letter the shipped catalogs use: each character of every
// message is in the atlas the game builds from the system's DejaVu Sans (Debian's
// fonts-dejavu-core), so no text shows a missing-glyph box in any language.
#include "engine/platform/FontFile.h"
#include "engine/ui/draw/TextFonts.h"
#include "foundation/i18n/Catalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <imgui.h>
#include <map>
#include <set>

namespace {

using namespace Tumbledome::I18n;

// The code points of a UTF-8 text (the catalogs are valid UTF-8: the loader checks).
std::set<char32_t> CodePoints(const std::string& text) {
    std::set<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? byte : byte & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.insert(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

TEST(GlyphCoverage, TheInterfaceFontHasEveryCharacterOfEveryShippedLanguage) {
    const std::string font = Engine::FindFont({});
    if (font.empty()) GTEST_SKIP() << "no interface font (fonts-dejavu-core) on this machine";
    ImGui::CreateContext();
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    ASSERT_TRUE(Engine::TextFonts::Add(atlas, font, 32.0f));
    const ImFont& plain = *atlas.Fonts[0];
    std::map<char32_t, std::string> needed; // a character and a message that uses it
    for (const LanguageInfo& language : Languages()) {
        const auto file =
            std::filesystem::path(TD_SOURCE_DIR) / "assets" / "lang" / (std::string(language.code) + ".json");
        const Catalog catalog = Catalog::LoadFile(file.string(), language);
        for (const auto& [key, message] : catalog.Messages()) {
            std::vector<std::string> texts{message.text, std::string(language.nativeName)};
            for (const auto& [category, form] : message.forms) texts.push_back(form);
            for (const std::string& text : texts) {
                for (char32_t cp : CodePoints(text)) needed.emplace(cp, std::string(language.code) + ": " + text);
            }
        }
    }
    EXPECT_TRUE(needed.contains(U'ł') && needed.contains(U'ı') && needed.contains(U'\u00A0'))
        << "the catalogs hold the letters of Polish and Turkish and the no-break space";
    for (const auto& [cp, where] : needed) {
        bool inRanges = false;
        for (const auto& [first, last] : Engine::TextFonts::CharacterRanges())
            inRanges = inRanges || (cp >= first && cp <= last);
        EXPECT_TRUE(inRanges) << "U+" << std::hex << static_cast<unsigned>(cp) << " is outside the atlas's ranges ("
                              << where << ")";
        if (cp > 0xFFFF) continue;
        EXPECT_NE(plain.FindGlyphNoFallback(static_cast<ImWchar>(cp)), nullptr)
            << "no glyph for U+" << std::hex << static_cast<unsigned>(cp) << " (" << where << ")";
    }
    ImGui::DestroyContext();
}

} // namespace
