#include "RunProcess.h"
#include "ScreenshotFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using AppTest::Load;
using AppTest::Picture;
using AppTest::RunTumbledome;

class MomentScreenshot : public AppTest::ScreenshotFixture {
protected:
    MomentScreenshot() : ScreenshotFixture("td-moment-shot") {}
};

struct Region {
    double meanLuma = 0.0;
    int gold = 0;   ///< the title's colour
    int bright = 0; ///< near-white text
    int yellow = 0; ///< the ring round the player's bubble
};

Region Look(const Picture& p, int y0, int y1) {
    Region r;
    double sum = 0.0;
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 3;
            const int red = p.rgb[i], green = p.rgb[i + 1], blue = p.rgb[i + 2];
            sum += (299 * red + 587 * green + 114 * blue) / 1000.0;
            if (red > 200 && green > 150 && green < 235 && blue < 120) ++r.gold;
            if (red > 225 && green > 225 && blue > 225) ++r.bright;
            if (red > 200 && green > 190 && blue < 90) ++r.yellow;
        }
    }
    r.meanLuma = sum / (static_cast<double>(y1 - y0) * p.width);
    return r;
}

// The first match's decisive moment, replayed from its result screen (a match in the goals
// arena that ends early, the bomb going off in the player's hands): the side view of the
// player's bubble under a dark bar with the moment's title, and how to skip it below, in a
// landscape window and an upright phone.
TEST_F(MomentScreenshot, TheReplayedMomentShowsThePlayersBubbleUnderItsTitle) {
    struct Case {
        const char* size;
        int width, height;
        double scale;     ///< the interface's scale at this size (a 1280x720 layout, matched halfway)
        const char* seed; ///< one whose first match ends with the player's knock-out in this shape
    };
    // The stick's heading follows the camera, so each shape plays its own match.
    const Case cases[] = {{"1280x720", 1280, 720, 1.0, "1"},
                          {"1080x2340", 1080, 2340, std::sqrt(1080.0 / 1280 * 2340 / 720), "15"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string file = (dir_ / (std::string(c.size) + ".png")).string();
        const auto r = RunTumbledome({"--screenshot", file, "--show", "replay", "--at", "2.8", "--seed", c.seed,
                                      "--arena", std::string(TD_SOURCE_DIR) + "/assets/arena/goals.json", "--size",
                                      c.size, "--data-dir", (dir_ / c.size).string()});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("Replaying the match's knock-out (You,"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("did not play as recorded"), std::string::npos) << r.err;
        const Picture p = Load(file);
        ASSERT_EQ(p.width, c.width);
        ASSERT_EQ(p.height, c.height);
        const int top = static_cast<int>(120 * c.scale * 0.9);
        const int bottom = static_cast<int>(64 * c.scale * 0.9);
        const Region title = Look(p, 0, top);
        const Region hint = Look(p, p.height - bottom, p.height);
        const Region view = Look(p, top + 10, p.height - bottom - 10);
        EXPECT_LT(title.meanLuma, 90.0) << "the title's bar is dark";
        EXPECT_GT(title.gold, 300) << "the title is written in gold";
        EXPECT_LT(hint.meanLuma, 100.0);
        EXPECT_GT(hint.bright, 100) << "how to skip is written below";
        EXPECT_GT(view.meanLuma, 100.0) << "the arena is seen between the bars";
        EXPECT_GT(view.yellow, 2000) << "the player's ringed bubble is in view";
    }
}

// Past the moment's end the result screen is back as it was: no bars, its continue and
// replay controls in the corner.
TEST_F(MomentScreenshot, AfterTheMomentTheResultScreenIsBack) {
    const std::string file = (dir_ / "after.png").string();
    const auto r = RunTumbledome({"--screenshot", file, "--show", "replay", "--at", "30", "--seed", "1", "--arena",
                                  std::string(TD_SOURCE_DIR) + "/assets/arena/goals.json", "--data-dir",
                                  (dir_ / "data").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Back to the result screen"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("did not play as recorded"), std::string::npos) << r.err;
    const Picture p = Load(file);
    ASSERT_EQ(p.width, 1280);
    // The two controls, 200 x 64 each, in the top-right corner: the buttons' yellow.
    int yellow = 0;
    for (int y = 16; y < 16 + 64 + 12 + 64; ++y) {
        for (int x = p.width - 216; x < p.width - 16; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)) * 3;
            if (p.rgb[i] > 220 && p.rgb[i + 1] > 150 && p.rgb[i + 1] < 215 && p.rgb[i + 2] < 90) ++yellow;
        }
    }
    EXPECT_GT(yellow, 2 * 200 * 64 / 2) << "continue and replay are on the result screen";
    EXPECT_GT(Look(p, 0, 108).meanLuma, 90.0) << "no replay bar over it";
}

} // namespace
