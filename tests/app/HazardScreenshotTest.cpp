// Screenshots of the arena's hazards: a wave standing in the middle of the arena and a
// bumper flashing as it throws someone, each in an arena and tuning made for the shot.
#include "RunProcess.h"
#include "ScreenshotFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stb_image.h>
#include <string>
#include <vector>

namespace {

using AppTest::RunTumbledome;
using nlohmann::json;

using AppTest::Load;
using AppTest::Picture;

int Count(const Picture& p, const std::function<bool(int, int, int)>& is) {
    int n = 0;
    for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3) n += is(p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]) ? 1 : 0;
    return n;
}

// The wave's deep blue: bluer and darker than the pale water it stands in, brighter than
// the interface's blue panels.
bool WaveBlue(int r, int g, int b) { return b > 240 && r < 60 && g - r > 80 && g < 170; }
// On its way to the shot's magenta flash, a teal post turns violet.
bool Violet(int r, int g, int b) { return r > 100 && b > g + 40 && r > g + 20; }

json Read(const std::filesystem::path& file) { return json::parse(std::ifstream(file)); }

class HazardScreenshot : public AppTest::ScreenshotFixture {
protected:
    HazardScreenshot() : ScreenshotFixture("td-hazard-shot") {}
    void SetUp() override {
        ScreenshotFixture::SetUp();
        // Opponents stand still, a wave stands almost still for the whole round, and a
        // bumper flashes magenta.
        json config = Read(Assets() / "config" / "game_config.json");
        config["iaAlive"] = false;
        config["waveSpeedRange"] = {0.2, 0.2};
        config["waveLifetime"] = 60;
        config["delayBetweenWaves"] = 60;
        config["bumperTouchedColor"] = {1, 0, 1, 1};
        config["bumperForce"] = 1.5;
        std::ofstream(dir_ / "config.json") << config.dump();
    }
    static std::filesystem::path Assets() { return std::filesystem::path(TD_SOURCE_DIR) / "assets"; }

    // The shipped arena with its wave points and bumpers replaced.
    std::string Arena(const std::string& name, json waves, json bumpers) {
        json arena = Read(Assets() / "arena" / "default_arena.json");
        arena["waveSpawns"] = std::move(waves);
        arena["bumpers"] = std::move(bumpers);
        const auto file = dir_ / (name + ".json");
        std::ofstream(file) << arena.dump();
        return file.string();
    }
    Picture Shot(const std::string& name, const std::string& arena, const char* at,
                 const std::string& config = "config.json") {
        const std::string file = (dir_ / (name + ".png")).string();
        const auto r = RunTumbledome({"--screenshot", file, "--at", at, "--arena", arena, "--config",
                                      (dir_ / config).string(), "--data-dir", (dir_ / name).string()});
        EXPECT_EQ(r.status, 0) << r.err;
        return Load(file);
    }
};

TEST_F(HazardScreenshot, AStandingWaveIsDrawnAsADeepBlueWallInThePaleWater) {
    const Picture calm = Shot("calm", Arena("calm", json::array(), json::array()), "9");
    // One wave point in the middle, facing the player's side: its wave stands in view.
    const Picture wave =
        Shot("wave", Arena("wave", json::parse(R"([{"position": [0, 0, 3], "rotationY": 180}])"), json::array()), "9");
    ASSERT_FALSE(calm.rgb.empty());
    ASSERT_FALSE(wave.rgb.empty());
    // The interface's blue panels are in both pictures; the wave adds its wall.
    EXPECT_GT(Count(wave, WaveBlue) - Count(calm, WaveBlue), 3000) << "no wall of water in view";
}

TEST_F(HazardScreenshot, ABumperFlashesWhileItThrowsSomeone) {
    // A pen of six posts round the player's starting place: it keeps bumping into them.
    json pen = json::array();
    for (int i = 0; i < 6; ++i) {
        const double a = 6.283185307179586 * i / 6.0;
        pen.push_back({1.45 * std::cos(a), 0.0, -6.0 + 1.45 * std::sin(a)});
    }
    const std::string arena = Arena("bump", json::array(), pen);
    // The same play with a flash in the posts' own teal: only the flash differs.
    json unflashed = Read(dir_ / "config.json");
    unflashed["bumperTouchedColor"] = {0.1, 0.8, 0.75, 1};
    std::ofstream(dir_ / "unflashed.json") << unflashed.dump();
    // A flash lasts half a second: of three moments a quarter of a second apart, at least
    // one catches a post on its way to the flash colour.
    int most = 0;
    for (const char* at : {"9.25", "9.5", "9.75"}) {
        const Picture shot = Shot(std::string("bump") + at, arena, at);
        const Picture plain = Shot(std::string("plain") + at, arena, at, "unflashed.json");
        ASSERT_FALSE(shot.rgb.empty());
        ASSERT_FALSE(plain.rgb.empty());
        most = std::max(most, Count(shot, Violet) - Count(plain, Violet));
    }
    EXPECT_GT(most, 150) << "no post in its flash colour";
}

} // namespace
