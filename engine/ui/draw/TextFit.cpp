/*
 * Sizes interface text in pixels and finds where its glyphs leave ink. The readability floor comes
 * from the font's capital height and the screen, and FitText picks a size no smaller than that.
 * InkOf then walks the same text at a given size, line by line and glyph by glyph, to join the
 * drawn boxes. The Interface functions run these steps on the atlas's first font and report when
 * there is none.
 */
#include "engine/ui/draw/TextFit.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <imgui.h>

namespace Engine {

float CapitalHeightPerSize(const ImFont& font) {
    const ImFontGlyph* glyph = font.FindGlyphNoFallback('H');
    if (!glyph || font.FontSize <= 0.0f) return 0.7f;
    return (glyph->Y1 - glyph->Y0) / font.FontSize;
}

// On a 1920 by 1080 screen capitals need 21.6 pixels, so a font with a ratio of 0.7 gets a floor
// of about 30.9.
float MinimumTextSize(const ImFont& font, Vec2 viewport) {
    return kMinimumCapitalShare * std::min(viewport.x, viewport.y) / CapitalHeightPerSize(font);
}

TextFit FitText(const ImFont& font, const char* text, Vec2 box, float minimumSize) {
    const auto measure = [&](float size) {
        const ImVec2 e = font.CalcTextSizeA(size, FLT_MAX, 0.0f, text);
        return Vec2{e.x, e.y};
    };
    TextFit fit;
    const float floor = std::max(6.0f, minimumSize);
    fit.size = std::max(floor, std::clamp(box.y * 0.6f, 6.0f, 96.0f));
    fit.extent = measure(fit.size);
    // In a 200 by 50 box the size starts at 30; a text 300 wide there exceeds 190 and shrinks to
    // 30 * 190 / 300 = 19, if the floor allows.
    if (fit.extent.x > box.x * 0.95f && fit.extent.x > 0.0f) {
        // Shrinking stops at the floor.
        fit.size = std::max(floor, fit.size * box.x * 0.95f / fit.extent.x);
        fit.extent = measure(fit.size);
    }
    // A hair of slack for the rounding of glyph advances.
    fit.fits = fit.extent.x <= box.x + 0.5f && fit.extent.y <= box.y + 0.5f;
    return fit;
}

namespace {

// One code point of UTF-8 from `p` (at most `end`); a broken sequence reads as one
// replacement character per byte, as the drawer shows it.
unsigned int NextCodePoint(const char*& p, const char* end) {
    unsigned int c = static_cast<unsigned char>(*p++);
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (more == 0) return c < 0x80 ? c : 0xFFFD;
    // Keeps the lead byte's payload bits: for C4 85, C4 gives 4, then 4 << 6 | 5 is U+0105.
    c &= 0x3Fu >> more;
    for (; more > 0; --more) {
        // The offending byte is not consumed, so the next call starts on it.
        if (p >= end || (static_cast<unsigned char>(*p) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (static_cast<unsigned char>(*p++) & 0x3Fu);
    }
    return c;
}

} // namespace

TextInk InkOf(const ImFont& font, const char* text, float size) {
    TextInk ink;
    if (!text || !*text || font.FontSize <= 0.0f) return ink;
    const float scale = size / font.FontSize;
    const float height = font.CalcTextSizeA(size, FLT_MAX, 0.0f, text).y;
    // The drawer's y runs down from the top of the text's block; ours runs up from its
    // centre.
    float top = -0.5f * height;
    Vec2 lo{FLT_MAX}, hi{-FLT_MAX};
    for (const char* line = text; *line;) {
        const char* end = std::strchr(line, '\n');
        if (!end) end = line + std::strlen(line);
        const float width = font.CalcTextSizeA(size, FLT_MAX, 0.0f, line, end).x;
        float x = -0.5f * width;
        for (const char* p = line; p < end;) {
            const unsigned int c = NextCodePoint(p, end);
            const ImFontGlyph* glyph = font.FindGlyph(static_cast<ImWchar>(c <= 0xFFFF ? c : 0xFFFD));
            if (!glyph) continue;
            // A space adds no ink but still advances x.
            if (glyph->Visible) {
                lo = glm::min(lo, Vec2{x + glyph->X0 * scale, top + glyph->Y0 * scale});
                hi = glm::max(hi, Vec2{x + glyph->X1 * scale, top + glyph->Y1 * scale});
            }
            x += glyph->AdvanceX * scale;
        }
        top += size;
        line = *end ? end + 1 : end;
    }
    // No visible glyph leaves the bounds inverted; the zero box returned counts as Empty().
    if (lo.x > hi.x) return ink;
    // Negating y swaps the ends: the largest downward value becomes the bottom.
    ink.min = {lo.x, -hi.y};
    ink.max = {hi.x, -lo.y};
    return ink;
}

namespace {

const ImFont* InterfaceFont() {
    if (!ImGui::GetCurrentContext()) return nullptr;
    const ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    if (!atlas || atlas->Fonts.Size == 0 || atlas->Fonts[0]->Glyphs.empty()) return nullptr;
    return atlas->Fonts[0];
}

} // namespace

bool InterfaceTextInBox(const char* text, Vec2 box, Vec2 viewport, TextFit& fit, TextInk& ink) {
    const ImFont* font = InterfaceFont();
    if (!font) return false;
    fit = FitText(*font, text, box, MinimumTextSize(*font, viewport));
    ink = InkOf(*font, text, fit.size);
    return true;
}

float InterfaceCapitalHeightPerSize() {
    const ImFont* font = InterfaceFont();
    return font ? CapitalHeightPerSize(*font) : 0.0f;
}

} // namespace Engine
