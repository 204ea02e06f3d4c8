#pragma once
// The real game scene in play for the benchmarks: N contestants, long rounds, an opponent
// holding the bomb so that somebody chases and the others flee.
#include "content/GameRuntime.h"
#include "match/config/Tuning.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace Tumbledome {
class Enemy;
}
namespace Engine {
class Preferences;
}

namespace Bench {

/// Where the arena's spawn points go.
enum class Spawns {
    Shipped,       ///< the shipped arena (8 contestants)
    RingsOverSwim, ///< rings 1.5 m apart over the swim zone (holds about 130)
    WholeBowl,     ///< a sunflower spiral over the floor and the ramp band, any count
};

std::filesystem::path Assets();

class Match {
public:
    Match(int contestants, Spawns spawns);
    ~Match();
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;

    /// Starts play again when a round ended (a holder knocked out, the player lost).
    void KeepPlaying();
    void Frame();
    std::vector<Tumbledome::Enemy*> Opponents() const;
    void Ai(bool on);
    Content::GameRuntime& Runtime() { return *runtime_; }
    int Contestants() const;

private:
    void Start();

    std::filesystem::path dataDir_;
    std::unique_ptr<Engine::Preferences> prefs_;
    Content::RuntimeOptions options_;
    std::unique_ptr<Content::GameRuntime> runtime_;
    Tumbledome::Tuning tuning_; ///< the running scene's tuning
};

} // namespace Bench
