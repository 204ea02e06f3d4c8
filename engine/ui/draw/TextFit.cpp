#include "engine/ui/draw/TextFit.h"

#include <algorithm>
#include <cfloat>
#include <imgui.h>

namespace Engine {

float CapitalHeightPerSize(const ImFont& font) {
    const ImFontGlyph* glyph = font.FindGlyphNoFallback('H');
    if (!glyph || font.FontSize <= 0.0f) return 0.7f;
    return (glyph->Y1 - glyph->Y0) / font.FontSize;
}

float MinimumTextSize(const ImFont& font, Vec2 viewport) {
    return kMinimumCapitalShare * std::min(viewport.x, viewport.y) / CapitalHeightPerSize(font);
}

TextFit FitText(const ImFont& font, const char* text, Vec2 box, float minimumSize) {
    const auto measure = [&](float size) {
        const ImVec2 e = font.CalcTextSizeA(size, FLT_MAX, 0.0f, text);
        return Vec2{e.x, e.y};
    };
    TextFit fit;
    fit.size = std::clamp(box.y * 0.6f, 6.0f, 96.0f);
    fit.extent = measure(fit.size);
    if (fit.extent.x > box.x * 0.95f && fit.extent.x > 0.0f) {
        // Shrinking stops at the floor, or at the box's own size when that is smaller.
        const float floor = std::max(6.0f, std::min(minimumSize, fit.size));
        fit.size = std::max(floor, fit.size * box.x * 0.95f / fit.extent.x);
        fit.extent = measure(fit.size);
    }
    // A hair of slack for the rounding of glyph advances.
    fit.fits = fit.extent.x <= box.x + 0.5f && fit.extent.y <= box.y + 0.5f;
    return fit;
}

} // namespace Engine
