// The widget drawing, read back from ImGui's draw list without a window: the sprites
// drawn in code, fills that follow their shapes, text colours and the rim of light text.
#include "engine/ui/draw/UiDrawer.h"

#include "../UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/draw/TextFonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <imgui.h>
#include <string>

namespace {

using Engine::ImageFillMethod;
using Engine::Rgba;
using Engine::Vec2;

constexpr float kPi = 3.14159265359f;
// Screen pixels of the widgets' centre in ImGui's coordinates (y down).
constexpr float kCx = 640.0f, kCy = 360.0f;

// Runs the drawer without a window: an ImGui context with a fixed display size and a font atlas
// built in memory, from whose background list the tests read triangles. Widgets are laid out with
// y up while ImGui has y down, so bounds on the drawing are given in ImGui's coordinates.
class UiDrawerTest : public EngineTest::UiTest {
protected:
    UiDrawerTest() : canvas(MakeCanvas()) {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Null keeps ImGui from writing a settings file.
        io.IniFilename = nullptr;
        io.DisplaySize = {1280.0f, 720.0f};
        io.Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // This call builds the atlas, which has to be done before NewFrame when no renderer does
        // it; the pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        // Without the fringe every vertex is a corner of the shape, so areas are exact.
        ImGui::GetStyle().AntiAliasedFill = false;
        drawer = std::make_unique<Engine::UiDrawer>(world);
    }
    ~UiDrawerTest() override {
        // Members are destroyed only after this body, so without the reset the drawer would
        // outlive the ImGui context. The world belongs to a base class and is still there.
        drawer.reset();
        ImGui::DestroyContext();
    }

    /// A widget of `size` pixels in the middle of the screen.
    Engine::SceneObject& Centred(Vec2 size) {
        // The fields left out keep the fixture's defaults, anchors and pivot at one half, which
        // puts the centre at (640,360).
        return MakeWidget("w", canvas.transform(), {.sizeDelta = size}).gameObject();
    }

    /// One frame drawn; `visit` sees every triangle of the background list.
    struct Triangle {
        ImDrawVert v[3];
        float Area() const {
            return 0.5f * std::abs((v[1].pos.x - v[0].pos.x) * (v[2].pos.y - v[0].pos.y) -
                                   (v[2].pos.x - v[0].pos.x) * (v[1].pos.y - v[0].pos.y));
        }
    };
    void Draw(const std::function<void(const Triangle&)>& visit) {
        ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        // Step makes the drawer draw, so it has to run inside the ImGui frame, and the list is
        // read before that frame ends.
        Step();
        const ImDrawList* list = ImGui::GetBackgroundDrawList();
        for (int i = 0; i + 2 < list->IdxBuffer.Size; i += 3) {
            Triangle t;
            // Indices count from the start of the vertex buffer as long as ImGui uses no vertex
            // offsets, which it does only when a backend flag, not set here, allows it.
            for (int k = 0; k < 3; ++k) t.v[k] = list->VtxBuffer[list->IdxBuffer[i + k]];
            visit(t);
        }
        ImGui::EndFrame();
    }

    static ImU32 Colour(Rgba c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }

    Engine::Canvas& canvas;
    std::unique_ptr<Engine::UiDrawer> drawer;
};

// Each case is checked in two ways: the areas of the triangles must add up to that of the ideal
// shape, and every corner must satisfy a bound on where the fill may lie. The sum alone would miss
// a fill of the right size in the wrong place.
TEST_F(UiDrawerTest, FillsFollowTheShapeOfTheirSprite) {
    struct Case {
        const char* name;
        const char* sprite;
        Vec2 size;
        Engine::ImageType type;
        ImageFillMethod method;
        float amount;
        int origin;
        bool clockwise;
        float area;                                  ///< expected, in pixels
        std::function<bool(float x, float y)> holds; ///< for every corner drawn (ImGui coordinates)
    };
    const auto any = [](float, float) { return true; };
    const float r = 100.0f;
    // A rounded rectangle loses (4 - pi) * radius * radius to its four corners. The radius is 18
    // for the panel and, for the bar, half its height of 30: 12000 - 0.858 * 225 is about 11807.
    const float bar = 400.0f * 30.0f - (4.0f - kPi) * 15.0f * 15.0f; // round ends of radius 15
    const float panel = 300.0f * 120.0f - (4.0f - kPi) * 18.0f * 18.0f;
    // Simple images ignore the amount: the plain circle has 0.3 and is still drawn whole. For
    // Radial360, origin 0 is the bottom and 2 the top; for Horizontal 1 is the right, for Vertical
    // 1 is the top. Clockwise from the bottom runs to the left, so that quarter pie takes the
    // lower left; counter-clockwise from the top takes the upper left. The bar's tenth is 400 *
    // 0.1 = 40 pixels, from x 800 on. The panel's top quarter is 30 pixels high and loses two
    // corners: 9000 - 0.215 * 2 * 324, about 8861.
    const std::vector<Case> cases = {
        {"a plain circle",
         "circle",
         {200, 200},
         Engine::ImageType::Simple,
         ImageFillMethod::Radial360,
         0.3f,
         0,
         true,
         kPi * r * r,
         [](float x, float y) { return std::hypot(x - kCx, y - kCy) <= 100.01f; }},
        {"a ring",
         "ring",
         {200, 200},
         Engine::ImageType::Simple,
         ImageFillMethod::Radial360,
         1,
         0,
         true,
         kPi * (r * r - 68.0f * 68.0f),
         [](float x, float y) { return std::hypot(x - kCx, y - kCy) >= 67.9f; }},
        {"a rounded panel",
         "rounded",
         {300, 120},
         Engine::ImageType::Simple,
         ImageFillMethod::Horizontal,
         1,
         0,
         true,
         panel,
         any},
        {"an unknown sprite is the rectangle",
         "no such sprite",
         {300, 120},
         Engine::ImageType::Simple,
         ImageFillMethod::Horizontal,
         1,
         0,
         true,
         300.0f * 120.0f,
         any},
        {"a quarter pie from the bottom, clockwise",
         "circle",
         {200, 200},
         Engine::ImageType::Filled,
         ImageFillMethod::Radial360,
         0.25f,
         0,
         true,
         kPi * r * r / 4,
         [](float x, float y) { return x <= kCx + 0.01f && y >= kCy - 0.01f; }},
        {"a quarter pie from the top, counter-clockwise",
         "circle",
         {200, 200},
         Engine::ImageType::Filled,
         ImageFillMethod::Radial360,
         0.25f,
         2,
         false,
         kPi * r * r / 4,
         [](float x, float y) { return x <= kCx + 0.01f && y <= kCy + 0.01f; }},
        {"three quarters of a ring",
         "ring",
         {200, 200},
         Engine::ImageType::Filled,
         ImageFillMethod::Radial360,
         0.75f,
         3,
         true,
         0.75f * kPi * (r * r - 68.0f * 68.0f),
         any},
        {"half a circle around the bottom edge",
         "circle",
         {200, 200},
         Engine::ImageType::Filled,
         ImageFillMethod::Radial180,
         0.5f,
         0,
         true,
         kPi * r * r / 2,
         [](float x, float) { return x <= kCx + 0.01f; }},
        {"half a square around its lower-left corner",
         "",
         {200, 200},
         Engine::ImageType::Filled,
         ImageFillMethod::Radial90,
         0.5f,
         0,
         true,
         200.0f * 200.0f / 2,
         [](float x, float y) { return (x - (kCx - 100)) <= ((kCy + 100) - y) + 0.01f; }},
        {"a rounded bar filled halfway from the left",
         "rounded",
         {400, 30},
         Engine::ImageType::Filled,
         ImageFillMethod::Horizontal,
         0.5f,
         0,
         true,
         bar / 2,
         [](float x, float) { return x <= kCx + 0.01f; }},
        {"a rounded bar filled a tenth from the right",
         "rounded",
         {400, 30},
         Engine::ImageType::Filled,
         ImageFillMethod::Horizontal,
         0.1f,
         1,
         true,
         // 40 pixels of the bar: its round end and 25 pixels of full height
         kPi * 15.0f * 15.0f / 2 + 25.0f * 30.0f,
         [](float x, float) { return x >= kCx + 160 - 0.01f; }},
        {"a rounded panel filled a quarter from the top",
         "rounded",
         {300, 120},
         Engine::ImageType::Filled,
         ImageFillMethod::Vertical,
         0.25f,
         1,
         true,
         300.0f * 30.0f - (1.0f - kPi / 4) * 2 * 18.0f * 18.0f,
         [](float, float y) { return y <= kCy - 30 + 0.01f; }},
        {"an empty fill draws nothing",
         "circle",
         {200, 200},
         Engine::ImageType::Filled,
         ImageFillMethod::Radial360,
         0,
         0,
         true,
         0.0f,
         any},
    };
    // One image serves all the cases, so each case sets every property it varies; one left out
    // would keep the value of the case before.
    Engine::Image* image = &Centred({200, 200}).AddComponent<Engine::Image>();
    const Rgba tint{0.9f, 0.3f, 0.2f, 1.0f};
    image->Color(tint);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->GetComponent<Engine::Widget>()->SizeDelta(c.size);
        image->Sprite(c.sprite);
        image->Type(c.type);
        image->FillMethod(c.method);
        image->FillAmount(c.amount);
        image->FillOrigin(c.origin);
        image->FillClockwise(c.clockwise);
        float area = 0.0f;
        bool inside = true;
        Draw([&](const Triangle& t) {
            if (t.v[0].col != Colour(tint)) return;
            area += t.Area();
            for (const ImDrawVert& v : t.v) inside = inside && c.holds(v.pos.x, v.pos.y);
        });
        // Curves are cut into corners a few pixels apart.
        EXPECT_NEAR(area, c.area, std::max(c.area * 0.01f, 1.0f));
        // For the empty fill no corner is visited and this stays true; there the area, which must
        // be within 1 pixel of zero, does the checking.
        EXPECT_TRUE(inside);
    }
}

TEST_F(UiDrawerTest, TheSpeakerIsDrawnInsideItsSquare) {
    auto& icon = Centred({120, 60}).AddComponent<Engine::Image>();
    icon.Sprite("speaker");
    // If nothing were drawn, these start values would pass both x bounds; the lower bound on the
    // area, 720 of the square's 3600 pixels, catches that.
    float area = 0.0f, minX = 1e9f, maxX = -1e9f;
    Draw([&](const Triangle& t) {
        area += t.Area();
        for (const ImDrawVert& v : t.v) {
            minX = std::min(minX, v.pos.x);
            maxX = std::max(maxX, v.pos.x);
            EXPECT_LE(std::abs(v.pos.y - kCy), 30.01f);
        }
    });
    EXPECT_GE(minX, kCx - 30.01f) << "fitted into the 60-pixel square in the middle";
    EXPECT_LE(maxX, kCx + 30.01f);
    EXPECT_GT(area, 0.2f * 60 * 60);
    EXPECT_LT(area, 0.6f * 60 * 60);
}

TEST_F(UiDrawerTest, TextIsDrawnInItsColourAndOnlyLightTextGetsARim) {
    // The fixture's atlas has only ImGui's default font, so there are no rimmed copies to use and
    // the rim is drawn as extra copies of the text, with four times as many triangles.
    auto& label = Centred({300, 60}).AddComponent<Engine::TextLabel>();
    label.Text("PLAY");
    auto& group = label.gameObject().AddComponent<Engine::CanvasGroup>();
    // Half alpha must reach both the text and its rim: the colours looked for below carry 0.5 and
    // rim.a * 0.5.
    group.Alpha(0.5f);
    const Rgba rim = Engine::UiDrawer::kRimColour;
    struct Case {
        Rgba colour;
        bool rimmed;
    };
    for (const Case c :
         {Case{{1, 1, 1, 1}, true}, Case{{1.0f, 0.85f, 0.2f, 1}, true}, Case{{0.1f, 0.1f, 0.15f, 1}, false}}) {
        SCOPED_TRACE(::testing::Message() << c.colour.r << " " << c.colour.g << " " << c.colour.b);
        label.Color(c.colour);
        int text = 0, rimmed = 0, other = 0;
        Draw([&](const Triangle& t) {
            if (t.v[0].col == Colour({c.colour.r, c.colour.g, c.colour.b, 0.5f}))
                ++text;
            else if (t.v[0].col == Colour({rim.r, rim.g, rim.b, rim.a * 0.5f}))
                ++rimmed;
            else
                ++other;
        });
        EXPECT_GT(text, 0) << "glyphs in the label's colour, at the group's alpha";
        EXPECT_EQ(rimmed > 0, c.rimmed);
        if (c.rimmed) {
            EXPECT_EQ(rimmed, 4 * text) << "four copies around the text";
        }
        EXPECT_EQ(other, 0);
    }
}

TEST_F(UiDrawerTest, WithRimmedFontsLightTextIsDrawnOnceAndItsGlyphsCarryTheRim) {
    ImGuiIO& io = ImGui::GetIO();
    // The fixture's atlas is replaced before the first frame and built again by the call for its
    // pixels below; texels points into the atlas, which must not be cleared while the test reads
    // it.
    io.Fonts->Clear();
    ASSERT_TRUE(Engine::TextFonts::Add(*io.Fonts, {}, 32.0f));
    unsigned char* texels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&texels, &width, &height);
    auto& label = Centred({300, 60}).AddComponent<Engine::TextLabel>();
    label.Text("PLAY");
    for (const Rgba colour : {Rgba{1, 1, 1, 1}, Rgba{1.0f, 0.85f, 0.2f, 1}, Rgba{0.1f, 0.1f, 0.15f, 1}}) {
        SCOPED_TRACE(::testing::Message() << colour.r << " " << colour.g << " " << colour.b);
        label.Color(colour);
        int triangles = 0, other = 0, rimTexels = 0, inkTexels = 0;
        Draw([&](const Triangle& t) {
            if (t.v[0].col != Colour(colour)) {
                ++other;
                return;
            }
            ++triangles;
            // The texels under the glyph's quad: white ink, and dark rim texels round it.
            const float u0 = std::min({t.v[0].uv.x, t.v[1].uv.x, t.v[2].uv.x}) * static_cast<float>(width);
            const float u1 = std::max({t.v[0].uv.x, t.v[1].uv.x, t.v[2].uv.x}) * static_cast<float>(width);
            const float v0 = std::min({t.v[0].uv.y, t.v[1].uv.y, t.v[2].uv.y}) * static_cast<float>(height);
            const float v1 = std::max({t.v[0].uv.y, t.v[1].uv.y, t.v[2].uv.y}) * static_cast<float>(height);
            // A triangle is half a quad, but the box round its texture coordinates is that of the
            // whole quad, so each quad is scanned twice. That does no harm, because the texel
            // counts are only compared with zero.
            for (int y = static_cast<int>(v0); y < static_cast<int>(v1); ++y) {
                for (int x = static_cast<int>(u0); x < static_cast<int>(u1); ++x) {
                    const unsigned char* texel = texels + (static_cast<std::size_t>(y) * width + x) * 4;
                    // The text's colour multiplies the texel, so near-black rim texels stay dark
                    // whatever the colour, while white ink takes it on. Texels between the two, as
                    // at soft edges, count as neither.
                    if (texel[3] > 64 && texel[0] < 60) ++rimTexels;
                    if (texel[3] > 200 && texel[0] == 255) ++inkTexels;
                }
            }
        });
        EXPECT_EQ(other, 0) << "no copies in another colour";
        EXPECT_EQ(triangles, 2 * 4) << "one quad per glyph";
        EXPECT_GT(inkTexels, 0);
        // Dark text must come from the plain font: had it used a rimmed copy, dark texels would be
        // found here.
        EXPECT_EQ(rimTexels > 0, Engine::UiDrawer::NeedsRim(colour));
    }
}

} // namespace
