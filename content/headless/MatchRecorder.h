#pragma once
// Watches matches as they are played and keeps the figures the headless report prints:
// per match its result and rounds, per round how it ended, its length, bomb passes,
// pushes, slams and knock-outs, and the player's points and actions.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace Tumbledome {
class Ball;
class Bumper;
class Character;
class GameManager;
class Goal;
class Rider;
class Wave;
} // namespace Tumbledome

namespace Content {

struct RoundRecord {
    int number = 0;
    std::string endCause;    ///< "timer" or "knockout"
    std::string firstHolder; ///< name of the character that first held the bomb in the round
    double seconds = 0.0;    ///< from the round's play start to its end (game time)
    int bombPasses = 0;
    int pushes = 0;
    int slams = 0;
    int surfs = 0;            ///< characters that started surfing a wave
    int waveJumps = 0;        ///< throws from a wave's crest
    int bumps = 0;            ///< characters thrown by a bumper
    int collisionKills = 0;   ///< pushed opponents that knocked out another in a crash
    int waveSpawnsMissed = 0; ///< wave spawn attempts that found every spawn point taken
    std::vector<int> goals;   ///< per team (Team1, Team2); empty in an arena without goals
    std::vector<std::string> knockOuts;
    int leaderChanges = 0; ///< times the leaderboard's leader passed from one character to another
};

struct MatchRecord {
    int world = 0; ///< saved progress after the match
    int level = 0;
    int startWorld = 0; ///< saved progress before the match
    int startLevel = 0;
    int coins = 0;         ///< credited to the wallet by the match
    int wallet = 0;        ///< the wallet's total after the match
    int walletAtStart = 0; ///< the wallet before the match (for coins)
    std::string result;    ///< "win" or "lose"
    std::string endCause;  ///< what ended the player's match: "bomb", "slam", "left" or "won"
    std::vector<RoundRecord> rounds;
    int playerPoints = 0;
    std::map<std::string, double> playerActions; ///< counts, or seconds for timed actions
    /// Haptic pulses sent from the match's first round to the next menu entry (a
    /// knock-out's train outlasts the match's end); counted on until then.
    std::size_t hapticsMedium = 0;
    std::size_t hapticsHeavy = 0;
};

class MatchRecorder : public Engine::Component {
public:
    /// The matches so far (the open match's haptic counts brought up to date).
    const std::vector<MatchRecord>& Matches() {
        CountHaptics();
        return _matches;
    }
    /// Matches whose result is known.
    int FinishedMatches() const { return _finished; }
    /// Seconds each living character without the bomb spent below `speed` in one stretch,
    /// the longest stretch seen (balancing reads it).
    double LongestSlowStretch() const { return _longestSlowStretch; }
    const std::string& LongestSlowName() const { return _longestSlowName; }

    void Update() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnMatchOpened(Tumbledome::GameManager& manager);
    void OnRoundStarted();
    void OnPlayStarted();
    void OnRoundOver();
    void OnGameOver(bool win);
    void OnTimerOver();
    void OnKilled(Tumbledome::Character* character);
    void OnBombOwnerChanged(Tumbledome::Character* holder);
    void OnMenuEntered();
    void OnLeaderChanged(Tumbledome::Character* leader);
    void RecordProgress();
    void OnSurf(Tumbledome::Wave* wave, Tumbledome::Rider* rider);
    void OnWaveJump(Tumbledome::Wave* wave, Tumbledome::Rider* rider);
    void OnBump(Tumbledome::Bumper* bumper, Tumbledome::Rider* rider);
    void OnWaveSpawnMissed();
    void OnGoal(Tumbledome::Goal* goal, Tumbledome::Ball* ball);
    RoundRecord* OpenRound();
    void CloseRound(const char* cause);
    int SumAction(int action) const;
    /// Brings the open match's haptic counts up to date.
    void CountHaptics();

    Engine::Ref<Tumbledome::GameManager> _manager; ///< whose match record is open (GameManager::MatchOpened)
    std::vector<MatchRecord> _matches;
    int _finished = 0;
    bool _roundOpen = false;
    bool _timerEnded = false;
    bool _awaitingProgress = false;
    double _playStart = 0.0;
    int _passesAtStart = 0, _pushesAtStart = 0, _slamsAtStart = 0, _collisionKillsAtStart = 0;
    std::map<const Tumbledome::Character*, double> _slowSince;
    Engine::Ref<Tumbledome::Character> _leader;
    bool _hapticsOpen = false;
    std::size_t _mediumAtStart = 0, _heavyAtStart = 0;
    double _longestSlowStretch = 0.0;
    std::string _longestSlowName;
};

} // namespace Content
