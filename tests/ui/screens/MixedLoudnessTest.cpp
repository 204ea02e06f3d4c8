// What the sliders do to what is heard, measured on the mixed output: the real game scene
// plays into SDL's disk audio driver (the real mixer, writing what a sound card would
// play to a file), the volumes are set through the settings' sliders as a finger would,
// and the loudness of each stretch of the file is compared. Ratios with margins: the
// music's own loudness moves from bar to bar.
#include "ScreensFixture.h"
#include "content/GameAssets.h"
#include "content/PauseScreenBuilder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "ui/screens/SettingsScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

namespace {

using namespace ScreensTesting;
using Engine::AudioSystem;

class MixedLoudness : public ScreensTest {
protected:
    struct Stretch {
        std::uintmax_t from = 0, to = 0; ///< bytes of the output file
    };

    MixedLoudness() {
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        Engine::AudioDeviceSettings settings;
        settings.driver = "disk";
        opened_ = AudioSystem::Current().OpenDevice(settings);
    }
    ~MixedLoudness() override {
        AudioSystem::Current().CloseDevice();
        unsetenv("SDL_DISKAUDIOFILE");
    }

    std::uintmax_t Written() const {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(file_, error);
        return error ? 0 : size;
    }
    /// Lets `seconds` of real time go by with the scene running at real speed (calling
    /// `each` every tenth of a second), and returns the stretch of output they made. The
    /// output's first fifth of a second is left out: what was set just before is still on
    /// its way through the device's buffers.
    Stretch Listen(double seconds, const std::function<void()>& each = {}) {
        using Clock = std::chrono::steady_clock;
        const std::uintmax_t start = Written();
        const auto begin = Clock::now();
        auto next = begin;
        for (int frame = 0; Clock::now() - begin < std::chrono::duration<double>(seconds); ++frame) {
            if (each && frame % 6 == 0) each();
            Step(1);
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        constexpr std::uintmax_t kSettleBytes = 44100 / 5 * 4; // a fifth of a second, 16-bit stereo
        return {start + kSettleBytes, Written()};
    }
    /// Root mean square of a stretch of the output, 0..1.
    double Rms(const Stretch& s) const {
        std::ifstream in(file_, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(s.from));
        std::vector<std::int16_t> samples((s.to > s.from ? s.to - s.from : 0) / 2);
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
        samples.resize(static_cast<std::size_t>(in.gcount()) / 2);
        EXPECT_GT(samples.size(), 44100u / 2) << "a stretch too short to measure";
        double sum = 0.0;
        for (std::int16_t v : samples) sum += static_cast<double>(v) * v;
        return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size())) / 32768.0;
    }

    bool opened_ = false;

private:
    TestSupport::TempDir dir_;
    std::filesystem::path file_ = dir_.Path() / "mixed.raw";
};

TEST_F(MixedLoudness, TheSoundAndMusicSlidersScaleWhatTheMixerPlaysAtOnceAndZeroIsSilence) {
    ASSERT_TRUE(opened_) << "SDL's disk audio driver did not open";
    PassiveOpponents(); // no passes or knock-outs of their own in the stretches measured
    RunSeconds(1.0f);
    Tap(Object("MainMenuScreen"), Content::kMenuSettingsButtonName);
    PressSliderAt(Content::kSettingsSoundSliderName, 1.0f);
    PressSliderAt(Content::kSettingsMusicSliderName, 1.0f);
    const Stretch full = Listen(1.0);
    PressSliderAt(Content::kSettingsMusicSliderName, 0.1f);
    const Stretch lowMusic = Listen(1.0);
    PressSliderAt(Content::kSettingsMusicSliderName, 1.0f);
    PressSliderAt(Content::kSettingsSoundSliderName, 0.1f);
    const Stretch lowSound = Listen(1.0);
    PressSliderAt(Content::kSettingsSoundSliderName, 1.0f);
    PressSliderAt(Content::kSettingsMusicSliderName, 0.0f);
    const Stretch noMusic = Listen(0.6);

    // Play, the music off: the effects alone, a steady run of pushes on the player as
    // the game sounds them, at the sound volume full, a tenth and nothing.
    Find<UI::SettingsScreen>().Close();
    TapPlay();
    RunSeconds(3.05f);
    ASSERT_TRUE(GameManager::IsPlaying());
    const auto push = [] { Content::GameAssets::Get().characterPushed->Invoke(); };
    const Stretch effects = Listen(0.8, push);
    AudioSystem::Current().MasterVolume(0.1f);
    const Stretch quietEffects = Listen(0.8, push);
    AudioSystem::Current().MasterVolume(0.0f);
    const Stretch noEffects = Listen(0.6, push);
    AudioSystem::Current().CloseDevice(); // everything written

    const double music = Rms(full);
    EXPECT_GT(music, 0.03) << "the menu's music is heard";
    EXPECT_GT(music / Rms(lowMusic), 5.0) << "music at 0.1";
    EXPECT_LT(music / Rms(lowMusic), 20.0);
    EXPECT_GT(music / Rms(lowSound), 5.0) << "the sound volume at 0.1 quiets the music too";
    EXPECT_LT(music / Rms(lowSound), 20.0);
    EXPECT_LT(Rms(noMusic), 1e-4) << "music at 0 is silence";
    const double loud = Rms(effects);
    EXPECT_GT(loud, 0.02) << "the pushes are heard";
    EXPECT_GT(loud / Rms(quietEffects), 6.0) << "effects at 0.1";
    EXPECT_LT(loud / Rms(quietEffects), 14.0);
    EXPECT_LT(Rms(noEffects), 1e-4) << "sound at 0 is silence";
}

} // namespace
