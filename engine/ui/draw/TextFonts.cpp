#include "engine/ui/draw/TextFonts.h"

#include "engine/ui/draw/UiDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <imgui.h>
#include <utility>
#include <vector>

namespace Engine {

namespace TextFonts {

namespace {

// The rimmed copies: the rim as a fraction of the text's size, and the sizes each serves.
// RimWidth's twenty-second holds between 22 and 66 pixels; below, a pixel's rim is a
// larger share of the text, above, the rim stops widening at 3 pixels. A baked rim is
// half as wide again as RimWidth: the copies drawn round the text stood that far out on
// their diagonals, and a rim scaled up with its glyph softens.
struct Copy {
    const char* name;
    float sizePerRim; ///< text size over the baked rim's width
    float belowSize;  ///< serves text smaller than this
};
constexpr Copy kCopies[] = {{"rim 1/9", 9.0f, 22.0f}, {"rim 1/15", 15.0f, 66.0f}, {"rim 1/22", 22.0f, 1e9f}};

constexpr std::pair<char32_t, char32_t> kRanges[] = {
    {0x0020, 0x00FF}, // Basic Latin, Latin-1 Supplement
    {0x0100, 0x017F}, // Latin Extended-A (ą ę ł ś ż, ğ ı ş İ, œ)
    {0x2000, 0x206F}, // General Punctuation
};

// ImGui's form of kRanges: pairs then a zero.
const ImWchar* AtlasRanges() {
    static const std::vector<ImWchar> ranges = [] {
        std::vector<ImWchar> out;
        for (const auto& [first, last] : kRanges) {
            out.push_back(static_cast<ImWchar>(first));
            out.push_back(static_cast<ImWchar>(last));
        }
        out.push_back(0);
        return out;
    }();
    return ranges.data();
}

ImFont* AddOne(ImFontAtlas& atlas, const std::string& file, float pixels, const char* name) {
    ImFontConfig config;
    config.GlyphRanges = AtlasRanges();
    if (name) {
        // One atlas pixel per glyph unit, so the rim is as wide across as up and down.
        config.OversampleH = 1;
        config.OversampleV = 1;
        std::snprintf(config.Name, sizeof config.Name, "%s", name);
    }
    if (file.empty()) return atlas.AddFontDefault(&config);
    return atlas.AddFontFromFileTTF(file.c_str(), pixels, &config);
}

// ImGui's own font is a bitmap font of this size, whatever size is asked for.
constexpr float kDefaultFontPixels = 13.0f;

// Width in atlas pixels of the rim a copy bakes round a font of `fontPixels`: at least a
// pixel, since a thinner rim would only grey the letters' edges.
float BakedRim(float fontPixels, const Copy& copy) { return std::max(1.0f, fontPixels / copy.sizePerRim); }

// Atlas pixels a rim of `rim` pixels needs beyond its glyph's bitmap.
int Reach(float rim) { return static_cast<int>(std::ceil(rim + 0.5f)); }

// Writes the rim round one glyph of a rimmed copy into the RGBA texture and widens the
// glyph's quad to take it in. `alpha` is the atlas as built (ink coverage only).
void BakeGlyph(ImFontGlyph& glyph, float rim, const std::vector<unsigned char>& alpha, unsigned char* rgba, int width,
               int height) {
    const int x0 = static_cast<int>(std::lround(glyph.U0 * static_cast<float>(width)));
    const int x1 = static_cast<int>(std::lround(glyph.U1 * static_cast<float>(width)));
    const int y0 = static_cast<int>(std::lround(glyph.V0 * static_cast<float>(height)));
    const int y1 = static_cast<int>(std::lround(glyph.V1 * static_cast<float>(height)));
    const int reach = Reach(rim);
    auto ink = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
        return static_cast<float>(
                   alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]) /
               255.0f;
    };
    const Rgba rimColour = UiDrawer::kRimColour;
    for (int y = std::max(0, y0 - reach); y < std::min(height, y1 + reach); ++y) {
        for (int x = std::max(0, x0 - reach); x < std::min(width, x1 + reach); ++x) {
            // The rim: the ink spread by `rim` pixels, with a soft last pixel. A glyph's
            // soft edge counts as ink at half its coverage, so the rim hugs the letter as
            // closely as copies of it drawn round it did.
            float spread = 0.0f;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const float weight =
                        std::clamp(rim + 0.5f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)), 0.0f, 1.0f);
                    if (weight > 0.0f) spread = std::max(spread, std::min(1.0f, 2.0f * ink(x + dx, y + dy)) * weight);
                }
            }
            // White ink over the dark rim: the vertex colour then tints the ink only.
            const float a = ink(x, y);
            const float under = rimColour.a * spread * (1.0f - a);
            const float cover = a + under;
            unsigned char* out =
                rgba +
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
            const float rgb[3] = {rimColour.r, rimColour.g, rimColour.b};
            for (int c = 0; c < 3; ++c) {
                const float value = cover > 0.0f ? (a + rgb[c] * under) / cover : 1.0f;
                out[c] = static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
            }
            out[3] = static_cast<unsigned char>(std::lround(std::clamp(cover, 0.0f, 1.0f) * 255.0f));
        }
    }
    // One atlas pixel is one glyph unit in a rimmed copy (no oversampling).
    const auto grow = static_cast<float>(reach);
    glyph.X0 -= grow;
    glyph.Y0 -= grow;
    glyph.X1 += grow;
    glyph.Y1 += grow;
    glyph.U0 -= grow / static_cast<float>(width);
    glyph.U1 += grow / static_cast<float>(width);
    glyph.V0 -= grow / static_cast<float>(height);
    glyph.V1 += grow / static_cast<float>(height);
}

} // namespace

bool Add(ImFontAtlas& atlas, const std::string& file, float pixels) {
    // Neighbouring glyphs stay apart by two rims: each rim reads and writes only its own.
    int padding = 1;
    const float fontPixels = file.empty() ? kDefaultFontPixels : pixels;
    for (const Copy& copy : kCopies) padding = std::max(padding, 2 * Reach(BakedRim(fontPixels, copy)) + 1);
    atlas.TexGlyphPadding = padding;
    if (!AddOne(atlas, file, pixels, nullptr)) return false;
    std::vector<std::pair<ImFont*, const Copy*>> rimmed;
    for (const Copy& copy : kCopies) {
        if (ImFont* font = AddOne(atlas, file, pixels, copy.name)) rimmed.emplace_back(font, &copy);
    }
    atlas.Build();
    unsigned char* built = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsAlpha8(&built, &width, &height);
    const std::vector<unsigned char> alpha(built,
                                           built + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    unsigned char* rgba = nullptr;
    atlas.GetTexDataAsRGBA32(&rgba, &width, &height);
    for (const auto& [font, copy] : rimmed) {
        const float rim = BakedRim(font->FontSize, *copy);
        for (ImFontGlyph& glyph : font->Glyphs) {
            if (glyph.Visible) BakeGlyph(glyph, rim, alpha, rgba, width, height);
        }
    }
    return true;
}

const ImFont* Rimmed(const ImFontAtlas& atlas, float size) {
    const Copy* wanted = nullptr;
    for (const Copy& copy : kCopies) {
        if (size < copy.belowSize) {
            wanted = &copy;
            break;
        }
    }
    if (!wanted) return nullptr;
    for (const ImFont* font : atlas.Fonts) {
        if (font->ConfigData && std::strcmp(font->ConfigData->Name, wanted->name) == 0) return font;
    }
    return nullptr;
}

float RimWidth(float size) { return std::clamp(size / 22.0f, 1.0f, 3.0f); }

std::span<const std::pair<char32_t, char32_t>> CharacterRanges() { return kRanges; }

} // namespace TextFonts

} // namespace Engine
