#include "RunProcess.h"
#include "ScreenshotFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stb_image.h>
#include <string>
#include <vector>

namespace {

using AppTest::RunTumbledome;

using AppTest::Load;
using AppTest::Picture;

double Variance(const Picture& p) {
    double sum = 0.0, squares = 0.0;
    for (unsigned char v : p.rgb) {
        sum += v;
        squares += static_cast<double>(v) * v;
    }
    const double n = static_cast<double>(p.rgb.size());
    const double mean = sum / n;
    return squares / n - mean * mean;
}

// Share of pixels that differ clearly between two pictures of one size.
double ChangedShare(const Picture& a, const Picture& b) {
    std::size_t changed = 0;
    for (std::size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
        int d = 0;
        for (std::size_t k = 0; k < 3; ++k) d += std::abs(int(a.rgb[i + k]) - int(b.rgb[i + k]));
        if (d > 30) ++changed;
    }
    return static_cast<double>(changed) / static_cast<double>(a.rgb.size() / 3);
}

// Text in a region (picture rows top-down): bright glyph pixels with sharp edges beside
// them. A plain stretch of sky, sand or water has neither.
struct TextInk {
    int bright = 0; ///< pixels near white
    int edges = 0;  ///< horizontal neighbours whose brightness jumps
};

TextInk InkIn(const Picture& p, int x0, int y0, int x1, int y1) {
    TextInk ink;
    auto luma = [&](int x, int y) {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 3;
        return (299 * p.rgb[i] + 587 * p.rgb[i + 1] + 114 * p.rgb[i + 2]) / 1000;
    };
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x + 1 < x1; ++x) {
            if (luma(x, y) > 225) ++ink.bright;
            if (std::abs(luma(x, y) - luma(x + 1, y)) > 90) ++ink.edges;
        }
    }
    return ink;
}

class Screenshot : public AppTest::ScreenshotFixture {
protected:
    Screenshot() : ScreenshotFixture("td-shot") {}
};

TEST_F(Screenshot, MenuAndPlayFramesAreSavedDrawnAndDifferent) {
    const std::string menuFile = (dir_ / "menu.png").string();
    const std::string playFile = (dir_ / "play.png").string();
    const auto menu = RunTumbledome({"--screenshot", menuFile, "--at", "1", "--data-dir", (dir_ / "data").string()});
    // No skip when no GL context can be made: the setup installs the software GL this
    // needs, so a missing one is a fault to see.
    ASSERT_EQ(menu.status, 0) << menu.err;
    const auto play = RunTumbledome({"--screenshot", playFile, "--at", "8", "--data-dir", (dir_ / "data").string()});
    ASSERT_EQ(play.status, 0) << play.err;

    const Picture a = Load(menuFile), b = Load(playFile);
    ASSERT_FALSE(a.rgb.empty()) << "menu picture missing or unreadable";
    ASSERT_FALSE(b.rgb.empty()) << "play picture missing or unreadable";
    EXPECT_EQ(a.width, 1280);
    EXPECT_EQ(a.height, 720);
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    // A cleared frame has no variance; a drawn scene with an interface has plenty.
    EXPECT_GT(Variance(a), 100.0);
    EXPECT_GT(Variance(b), 100.0);
    EXPECT_GT(ChangedShare(a, b), 0.05) << "the menu and the match look the same";
    // Five seconds into play the clock shows in the HUD's top-left corner.
    const TextInk clock = InkIn(b, 24, 24, 244, 114);
    EXPECT_GT(clock.bright, 80) << "no bright glyphs where the time left is shown";
    EXPECT_GT(clock.edges, 60) << "no glyph edges where the time left is shown";
}

TEST_F(Screenshot, SizeSetsTheWindowAndTheSavedPicture) {
    const std::string file = (dir_ / "portrait.png").string();
    const auto r = RunTumbledome(
        {"--screenshot", file, "--at", "1", "--size", "540X1170", "--data-dir", (dir_ / "data").string()});
    if (r.status == 4) GTEST_SKIP() << "the offscreen video driver cannot make a GL context here: " << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    const Picture p = Load(file);
    EXPECT_EQ(p.width, 540);
    EXPECT_EQ(p.height, 1170);
    EXPECT_GT(Variance(p), 100.0);
}

TEST_F(Screenshot, SizesAtTheEndsOfTheRangeAreAccepted) {
    struct Edge {
        const char* size;
        int width, height;
    };
    for (const Edge edge : {Edge{"64x64", 64, 64}, Edge{"8192x64", 8192, 64}, Edge{"64X8192", 64, 8192}}) {
        const std::string file = (dir_ / "edge.png").string();
        const auto r = RunTumbledome({"--screenshot", file, "--at", "0", "--menu-seconds", "0", "--size", edge.size,
                                      "--data-dir", (dir_ / "data").string()});
        ASSERT_EQ(r.status, 0) << edge.size << ": " << r.err;
        const Picture p = Load(file);
        EXPECT_EQ(p.width, edge.width) << edge.size;
        EXPECT_EQ(p.height, edge.height) << edge.size;
    }
}

// Pixels of a colour family in a region (picture rows top-down), as a share of it.
template <class Pick>
double ShareIn(const Picture& p, double fx0, double fy0, double fx1, double fy1, Pick pick) {
    const int x0 = static_cast<int>(fx0 * p.width), x1 = static_cast<int>(fx1 * p.width);
    const int y0 = static_cast<int>(fy0 * p.height), y1 = static_cast<int>(fy1 * p.height);
    std::size_t hits = 0, all = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x, ++all) {
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 3;
            if (pick(p.rgb[i], p.rgb[i + 1], p.rgb[i + 2])) ++hits;
        }
    }
    return all ? static_cast<double>(hits) / static_cast<double>(all) : 0.0;
}

bool Gold(int r, int g, int b) { return r > 200 && g > 150 && g < 225 && b < 90; }
bool WinGreen(int r, int g, int b) { return g > 120 && r < 80 && b < 90; }
bool FailRed(int r, int g, int b) { return r > 130 && g < 70 && b < 70; }
bool DarkPanel(int r, int g, int b) { return r < 60 && g < 60 && b < 80; }

// The ground round the bowl is the camera's cleared background, one flat colour.
bool Grass(int r, int g, int b) { return std::abs(r - 115) <= 8 && std::abs(g - 178) <= 8 && std::abs(b - 87) <= 8; }
bool Water(int r, int g, int b) { return b > r + 40 && b >= g; }
// The leaderboard's row of the player.
bool BoardBlue(int r, int g, int b) { return r < 70 && g > 90 && g < 130 && b > 200; }

// An upright phone's screen shows the bowl, not the grass round it: the menu and the
// defeat from above (under a tenth of the picture grass), and during play the lower
// third of the screen shows the water round the player rather than the ground under the
// camera.
TEST_F(Screenshot, AnUprightScreenIsFilledByTheBowl) {
    struct Shot {
        const char* name;
        std::vector<std::string> args;
    };
    const Shot shots[] = {{"menu", {"--at", "1"}},
                          {"lose", {"--at", "20", "--result", "lose", "--result-after", "3"}},
                          {"play", {"--at", "8", "--stage", "1"}}};
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        const std::string file = (dir_ / (std::string(shot.name) + ".png")).string();
        std::vector<std::string> args{"--screenshot", file,         "--size",
                                      "540x1170",     "--data-dir", (dir_ / shot.name).string()};
        args.insert(args.end(), shot.args.begin(), shot.args.end());
        const auto r = RunTumbledome(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const Picture p = Load(file);
        ASSERT_FALSE(p.rgb.empty());
        const double grass = ShareIn(p, 0, 0, 1, 1, Grass);
        const double lowerGrass = ShareIn(p, 0, 2.0 / 3.0, 1, 1, Grass);
        const double lowerWater = ShareIn(p, 0, 2.0 / 3.0, 1, 1, Water);
        std::cout << shot.name << ": grass " << grass << ", lower third: grass " << lowerGrass << ", water "
                  << lowerWater << "\n";
        if (std::string(shot.name) == "play") {
            EXPECT_LT(lowerGrass, 0.02) << "the lower third looks out of the bowl";
            EXPECT_GT(lowerWater, 0.3) << "the lower third shows no water";
        } else {
            EXPECT_LT(grass, 0.1) << "a tenth of the picture or more is grass";
        }
    }
}

// The shipped bowl with its lip flattened into a shelf at the ramp's top, where an idle
// player (or a still opponent) stays, with the given spawns (the player's first) and,
// unless asked, no waves; and the shipped tuning with the given changes.
std::string ShelfArena(const std::filesystem::path& dir, const nlohmann::json& spawns, bool waves) {
    const std::filesystem::path assets = std::filesystem::path(TD_SOURCE_DIR) / "assets";
    nlohmann::json arena = nlohmann::json::parse(std::ifstream(assets / "arena" / "default_arena.json"));
    nlohmann::json profile = nlohmann::json::array();
    for (const auto& point : arena["profile"])
        if (point[0].get<double>() <= 16.0) profile.push_back(point);
    profile.push_back({16.9, 6.0});
    profile.push_back({17.5, 7.5});
    arena["profile"] = profile;
    arena["characterSpawns"] = spawns;
    if (!waves) arena["waveSpawns"] = nlohmann::json::array();
    const std::filesystem::path file = dir / "shelf.json";
    std::ofstream(file) << arena.dump();
    return file.string();
}

std::string TuningWith(const std::filesystem::path& dir, const nlohmann::json& changes) {
    const std::filesystem::path assets = std::filesystem::path(TD_SOURCE_DIR) / "assets";
    nlohmann::json config = nlohmann::json::parse(std::ifstream(assets / "config" / "game_config.json"));
    config.update(changes);
    const std::filesystem::path file = dir / "tuning.json";
    std::ofstream(file) << config.dump();
    return file.string();
}

// A place on the shelf, `degrees` round the bowl from the player's side.
nlohmann::json OnTheShelf(double degrees) {
    const double t = degrees * 3.14159265358979 / 180.0;
    return {{"position", {16.45 * std::sin(t), 6.6, -16.45 * std::cos(t)}}, {"rotationY", 0.0}};
}

// Out at the ramp's top the play views stand over the rim, with the land beyond it under
// them: on an upright phone the screen still shows the bowl, its lower third too, and the
// bubble and the holder stay in it. The player waits on a shelf at the top of the ramp (the
// shipped bowl with its lip flattened, so an idle player stays there); the opponents stand
// still, and on a first play the bomb starts with the rival farthest away, across the
// bowl. Taken in the follow view early in the round and in the lock view (player and
// holder) once it has come in.
TEST_F(Screenshot, AtTheRampsTopAnUprightScreenStillShowsTheBowl) {
    const std::filesystem::path assets = std::filesystem::path(TD_SOURCE_DIR) / "assets";
    nlohmann::json spawns =
        nlohmann::json::parse(std::ifstream(assets / "arena" / "default_arena.json"))["characterSpawns"];
    spawns[0]["position"] = OnTheShelf(0.0)["position"];
    const std::string arena = ShelfArena(dir_, spawns, true);
    const std::string tuning = TuningWith(dir_, {{"iaAlive", false}});

    for (const char* size : {"1080x2340", "540x1170"}) {
        for (const char* at : {"9", "21"}) {
            SCOPED_TRACE(std::string(size) + " at " + at + " s");
            const std::string file = (dir_ / (std::string("top-") + size + "-" + at + ".png")).string();
            const auto r =
                RunTumbledome({"--screenshot", file, "--at", at, "--size", size, "--idle", "--arena", arena, "--config",
                               tuning, "--data-dir", (dir_ / (std::string(size) + at)).string()});
            ASSERT_EQ(r.status, 0) << r.err;
            const Picture p = Load(file);
            ASSERT_FALSE(p.rgb.empty());
            const double lowerGrass = ShareIn(p, 0, 2.0 / 3.0, 1, 1, Grass);
            const double grass = ShareIn(p, 0, 0, 1, 1, Grass);
            std::cout << size << " at " << at << " s: grass " << grass << ", lower third " << lowerGrass << "\n";
            EXPECT_LT(lowerGrass, 0.02) << "the lower third looks out of the bowl";
            EXPECT_LT(grass, 0.05) << "the land round the bowl fills part of the screen";
            // The player's yellow ring in the lower part, big; the holder's black bomb
            // in the upper part, across the bowl.
            EXPECT_GT(ShareIn(p, 0, 0.5, 1, 1, Gold), 0.01) << "no bubble in the lower half";
            // Low on the screen the bubble comes near the leaderboard's corner, which steps
            // out of its way: none of the board's blue inside the ring's bounds.
            int x0 = p.width, y0 = p.height, x1 = 0, y1 = 0;
            for (int y = p.height / 2; y < p.height; ++y) {
                for (int x = 0; x < p.width; ++x) {
                    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                                           static_cast<std::size_t>(x)) *
                                          3;
                    if (Gold(p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]))
                        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
            }
            EXPECT_LT(ShareIn(p, double(x0) / p.width, double(y0) / p.height, double(x1) / p.width,
                              double(y1) / p.height, BoardBlue),
                      0.002)
                << "the leaderboard covers the bubble";
            EXPECT_GT(ShareIn(p, 0, 0, 1, 0.5, [](int red, int green, int blue) { return red + green + blue < 90; }),
                      0.0005)
                << "no bomb in the upper half";
        }
    }
}

// The game opens on its own colours: a quarter of a second in, while the cover still
// fades from the menu's load, the picture is the ground's green, not a black screen.
TEST_F(Screenshot, TheMenuOpensFromTheGamesColoursNotFromBlack) {
    const std::string file = (dir_ / "opening.png").string();
    const auto r = RunTumbledome({"--screenshot", file, "--at", "0.25", "--data-dir", (dir_ / "data").string()});
    if (r.status == 4) GTEST_SKIP() << "the offscreen video driver cannot make a GL context here: " << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    const Picture p = Load(file);
    EXPECT_LT(ShareIn(p, 0, 0, 1, 1, [](int red, int green, int blue) { return red + green + blue < 60; }), 0.05);
}

// The result screens at the end of a match the run ends on purpose (--result), in a
// landscape window and an upright phone: the victory screen with its timeline, its
// panel of counted rows and the wallet; the lose screen with the failed stage.
TEST_F(Screenshot, TheResultScreensShowTheirTimelineAndTheVictoryItsPanelInBothShapes) {
    for (const char* size : {"1280x720", "1080x2340"}) {
        SCOPED_TRACE(size);
        const bool portrait = std::string(size) == "1080x2340";
        const std::string win = (dir_ / (std::string("win-") + size + ".png")).string();
        const std::string lose = (dir_ / (std::string("lose-") + size + ".png")).string();
        // Play ends 12 s after the 3 s of menu and the 3 s start sequence; the screen
        // asked for stays up (nobody presses continue), its result played by 28 s.
        const auto w = RunTumbledome({"--screenshot", win, "--at", "28", "--result", "win", "--size", size,
                                      "--data-dir", (dir_ / (std::string("w") + size)).string()});
        ASSERT_EQ(w.status, 0) << w.err;
        const auto l = RunTumbledome({"--screenshot", lose, "--at", "28", "--result", "lose", "--size", size,
                                      "--data-dir", (dir_ / (std::string("l") + size)).string()});
        ASSERT_EQ(l.status, 0) << l.err;
        const Picture a = Load(win), b = Load(lose);
        ASSERT_FALSE(a.rgb.empty());
        ASSERT_FALSE(b.rgb.empty());

        // Victory: the gold title at the top, the won first stage in green under it, the
        // rows' dark panels with their gold coins below that.
        const double top = portrait ? 0.05 : 0.1, band = portrait ? 0.07 : 0.13;
        EXPECT_GT(ShareIn(a, 0.3, 0.0, 0.7, top, Gold), 0.01) << "no gold title";
        EXPECT_GT(ShareIn(a, 0.0, top, 0.5, top + band, WinGreen), 0.05) << "no won stage";
        const double rows = portrait ? 0.17 : 0.34, rowsEnd = portrait ? 0.28 : 0.54;
        EXPECT_GT(ShareIn(a, 0.0, rows, 1.0, rowsEnd, DarkPanel), 0.1) << "no result rows";
        EXPECT_GT(ShareIn(a, 0.5, rows, 1.0, rowsEnd, Gold), 0.002) << "no coins on the rows";
        const TextInk ink = InkIn(a, a.width / 4, static_cast<int>(rows * a.height), a.width * 3 / 4,
                                  static_cast<int>(rowsEnd * a.height));
        EXPECT_GT(ink.bright, 200) << "no text on the rows";
        EXPECT_GT(ink.edges, 100);

        // Defeat: the first stage failed, in red, under the title.
        const double steps = portrait ? 0.1 : 0.3, stepsEnd = portrait ? 0.25 : 0.5;
        EXPECT_GT(ShareIn(b, 0.0, steps, 0.5, stepsEnd, FailRed), 0.03) << "no failed stage";
        EXPECT_GT(ChangedShare(a, b), 0.05) << "the two screens look the same";
    }
}

// Pixels of a clear red (the clock in a round's last seconds) in a region, rows top-down.
int RedIn(const Picture& p, int x0, int y0, int x1, int y1) {
    int red = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 3;
            const int r = p.rgb[i], g = p.rgb[i + 1], b = p.rgb[i + 2];
            if (r > 200 && g < 150 && b < 140 && r - g > 70) ++red;
        }
    }
    return red;
}

// A picture as a protanope or a deuteranope sees it (Machado, Oliveira and Fernandes'
// simulation at full severity, in linear light): what stands out in a region by
// brightness alone. `darkShare` is the share of its pixels seen darker than a tenth of
// white; `standingOut` counts pixels with a contrast ratio of 4.5 or more against the
// median of those dark ones.
using Deficiency = std::array<std::array<double, 3>, 3>;
constexpr Deficiency kProtanopia{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Deficiency kDeuteranopia{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};

struct SeenClock {
    double darkShare = 0.0;
    int standingOut = 0;
};

// The luminance of one pixel (rows top-down) as `m` sees it.
double SeenAt(const Picture& p, const Deficiency& m, int x, int y) {
    auto linear = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 3;
    const std::array<double, 3> rgb{linear(p.rgb[i]), linear(p.rgb[i + 1]), linear(p.rgb[i + 2])};
    double l = 0.0;
    const std::array<double, 3> weights{0.2126, 0.7152, 0.0722};
    for (std::size_t k = 0; k < 3; ++k)
        l += weights[k] * std::clamp(m[k][0] * rgb[0] + m[k][1] * rgb[1] + m[k][2] * rgb[2], 0.0, 1.0);
    return l;
}

SeenClock SeenIn(const Picture& p, const Deficiency& m, int x0, int y0, int x1, int y1) {
    std::vector<double> seen;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) seen.push_back(SeenAt(p, m, x, y));
    }
    SeenClock out;
    std::vector<double> dark;
    for (double l : seen)
        if (l < 0.1) dark.push_back(l);
    out.darkShare = seen.empty() ? 0.0 : static_cast<double>(dark.size()) / static_cast<double>(seen.size());
    if (dark.empty()) return out;
    std::nth_element(dark.begin(), dark.begin() + static_cast<std::ptrdiff_t>(dark.size() / 2), dark.end());
    const double ground = dark[dark.size() / 2];
    for (double l : seen)
        if ((l + 0.05) / (ground + 0.05) >= 4.5) ++out.standingOut;
    return out;
}

TEST_F(Screenshot, ThePassTheSlamAndTheLastSecondsAreCapturedWhereverTheyCome) {
    struct Case {
        const char* moment;
        const char* size;
        int width, height;
        int clockX0, clockY0, clockX1, clockY1; ///< where the time left is drawn
    };
    const Case cases[] = {{"pass", "1280x720", 1280, 720, 24, 24, 244, 114},
                          {"slam", "1280x720", 1280, 720, 24, 24, 244, 114},
                          {"last-seconds", "1280x720", 1280, 720, 24, 24, 244, 114},
                          {"last-seconds", "1080x2340", 1080, 2340, 40, 40, 404, 189}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.moment) + " at " + c.size);
        const std::string file = (dir_ / (std::string(c.moment) + c.size + ".png")).string();
        const auto r = RunTumbledome({"--screenshot", file, "--at", "4", "--moment", c.moment, "--size", c.size,
                                      "--data-dir", (dir_ / "data").string()});
        ASSERT_EQ(r.status, 0) << r.err;
        const Picture p = Load(file);
        ASSERT_EQ(p.width, c.width);
        ASSERT_EQ(p.height, c.height);
        EXPECT_GT(Variance(p), 100.0);
        const int red = RedIn(p, c.clockX0, c.clockY0, c.clockX1, c.clockY1);
        const SeenClock protan = SeenIn(p, kProtanopia, c.clockX0, c.clockY0, c.clockX1, c.clockY1);
        const SeenClock deutan = SeenIn(p, kDeuteranopia, c.clockX0, c.clockY0, c.clockX1, c.clockY1);
        if (std::string(c.moment) == "last-seconds") {
            EXPECT_GT(red, 60) << "the clock is red in the last seconds";
            // Seen without telling red from green, the alarm still stands out: its dark
            // plate, and digits bright against it.
            for (const SeenClock& seen : {protan, deutan}) {
                EXPECT_GT(seen.darkShare, 0.2) << "no dark plate behind the alarm";
                EXPECT_GT(seen.standingOut, 60) << "the digits do not stand out from the plate";
            }
        } else if (std::string(c.moment) == "pass") {
            EXPECT_LT(red, 10) << "a calm clock earlier in the round";
            EXPECT_LT(protan.darkShare, 0.1) << "a plate behind a calm clock";
        }
    }
    const auto bad = RunTumbledome({"--screenshot", (dir_ / "x.png").string(), "--moment", "goal"});
    EXPECT_EQ(bad.status, 2) << "an unknown moment is refused";
}

// The holder's arrow at the screen's edge, seen without telling red from green, still
// stands out from the ground it is drawn on, by its brightness or its dark outline. The
// player and three opponents stand still on a shelf at the ramp's top; on a first play
// the bomb starts with the farthest, 30 degrees round the bowl, out of the follow view's
// sight to the right (the lock view, which would frame it, is off).
TEST_F(Screenshot, TheHoldersArrowStandsOutFromTheGroundWithoutTellingRedFromGreen) {
    nlohmann::json spawns{OnTheShelf(0.0), OnTheShelf(30.0), OnTheShelf(-10.0), OnTheShelf(-20.0)};
    spawns[0]["isPlayer"] = true;
    const std::string arena = ShelfArena(dir_, spawns, false);
    const std::string tuning =
        TuningWith(dir_, {{"iaAlive", false}, {"cameraLockBombOwner", false}, {"cameraLockLeadingPlayer", false}});
    for (const char* size : {"1280x720", "1080x2340"}) {
        SCOPED_TRACE(size);
        const std::string file = (dir_ / (std::string("arrow-") + size + ".png")).string();
        const auto r = RunTumbledome({"--screenshot", file, "--at", "8", "--size", size, "--idle", "--arena", arena,
                                      "--config", tuning, "--data-dir", (dir_ / size).string()});
        ASSERT_EQ(r.status, 0) << r.err;
        const Picture p = Load(file);
        ASSERT_FALSE(p.rgb.empty());
        // The arrow's red, in the right fifth of the screen.
        int x0 = p.width, y0 = p.height, x1 = 0, y1 = 0, red = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = p.width * 4 / 5; x < p.width; ++x) {
                const std::size_t i =
                    (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 3;
                if (p.rgb[i] > 200 && p.rgb[i + 1] < 60 && p.rgb[i + 2] < 60) {
                    ++red;
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
                }
            }
        }
        ASSERT_GT(red, p.width * p.height / 4000) << "no red arrow at the right edge";
        auto isRed = [&](int x, int y) {
            if (x < p.width * 4 / 5 || x >= p.width || y < 0 || y >= p.height) return false;
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 3;
            return p.rgb[i] > 200 && p.rgb[i + 1] < 60 && p.rgb[i + 2] < 60;
        };
        const int w = x1 - x0, h = y1 - y0;
        auto inside = [&](int x, int y, int grow) {
            return x >= x0 - grow && x < x1 + grow && y >= y0 - grow && y < y1 + grow;
        };
        for (const Deficiency* seen : {&kProtanopia, &kDeuteranopia}) {
            // The ground round the arrow: a band clear of it and of its outline.
            const int nearBand = std::max(w, h) / 4, farBand = std::max(w, h) * 3 / 4;
            std::vector<double> ground;
            for (int y = std::max(0, y0 - farBand); y < std::min(p.height, y1 + farBand); ++y) {
                for (int x = std::max(0, x0 - farBand); x < std::min(p.width, x1 + farBand); ++x)
                    if (!inside(x, y, nearBand)) ground.push_back(SeenAt(p, *seen, x, y));
            }
            ASSERT_FALSE(ground.empty());
            std::nth_element(ground.begin(), ground.begin() + static_cast<std::ptrdiff_t>(ground.size() / 2),
                             ground.end());
            const double under = ground[ground.size() / 2];
            // The arrow's edge: the pixels just outside its red. Seen without the red,
            // the arrow still shows where its edge stands out from the ground all round.
            int edge = 0, standingOut = 0;
            for (int y = std::max(0, y0 - 3); y < std::min(p.height, y1 + 3); ++y) {
                for (int x = std::max(0, x0 - 3); x < std::min(p.width, x1 + 3); ++x) {
                    if (isRed(x, y)) continue;
                    bool nearRed = false;
                    for (int dy = -2; dy <= 2 && !nearRed; ++dy)
                        for (int dx = -2; dx <= 2 && !nearRed; ++dx) nearRed = isRed(x + dx, y + dy);
                    if (!nearRed) continue;
                    ++edge;
                    const double l = SeenAt(p, *seen, x, y);
                    if ((std::max(l, under) + 0.05) / (std::min(l, under) + 0.05) >= 3.0) ++standingOut;
                }
            }
            std::cout << size << ": " << red << " red pixels, " << standingOut << " of the " << edge
                      << " round them standing out from the ground (luminance " << under << ")\n";
            EXPECT_GT(standingOut, edge * 8 / 10) << "the arrow's edge fades into the ground";
        }
    }
}

// A target that cannot take the picture: the run fails with a message, and neither a
// truncated picture nor the temporary file it was written to is left behind.
TEST_F(Screenshot, AFailedWriteExitsNonZeroAndLeavesNoFile) {
    std::filesystem::create_directories(dir_ / "shots" / "taken.png");
    for (const std::filesystem::path& target : {dir_ / "missing" / "x.png", dir_ / "shots" / "taken.png"}) {
        const auto r = RunTumbledome({"--screenshot", target.string(), "--at", "0", "--menu-seconds", "0", "--data-dir",
                                      (dir_ / "data").string()});
        EXPECT_EQ(r.status, 2) << target;
        EXPECT_NE(r.err.find("cannot write " + target.string()), std::string::npos) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "shots"))
        left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"taken.png"});
}

TEST_F(Screenshot, AScreenshotWithHeadlessIsRefused) {
    const auto r = RunTumbledome({"--headless", "--screenshot", (dir_ / "x.png").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "x.png"));
}

} // namespace
