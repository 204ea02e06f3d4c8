/*
 * Turns the game's events into a list of match records, each holding its rounds. A round start
 * opens a record when the last match has its result; handlers then count into the open round until
 * round over or game over closes it. Figures the game keeps as running totals are read at the
 * start and again later, and the difference is stored. Game over writes the result, and the next
 * menu entry settles wallet, progress and haptic counts. Update separately measures how long
 * characters stand nearly still.
 */
#include "content/headless/MatchRecorder.h"

#include "arena/props/Bumper.h"
#include "arena/props/Goal.h"
#include "arena/waves/Wave.h"
#include "arena/waves/WaveManager.h"
#include "characters/Character.h"
#include "characters/CharacterRoster.h"
#include "characters/controls/Player.h"
#include "content/GameAssets.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "foundation/lifecycle/GameEvents.h"
#include "foundation/persistence/PlayerSave.h"
#include "foundation/persistence/Wallet.h"
#include "match/level/Level.h"
#include "match/manager/GameManager.h"
#include "services/haptics/HapticsManager.h"

namespace Content {

using Tumbledome::Data::GameScoreAction;
namespace Events = Tumbledome::Events;

namespace {

// A character slower than this for long is standing about.
constexpr float kSlowSpeed = 0.5f;

} // namespace

// The recorder has to outlive scene loads, since one run spans several matches. Each subscription
// made here needs its matching removal in OnDestroy, so that no event calls into a destroyed
// recorder.
void MatchRecorder::Awake() {
    gameObject().GetWorld().DontDestroyOnLoad(gameObject());
    Tumbledome::GameManager::MatchOpened.Add(this, &MatchRecorder::OnMatchOpened);
    Events::RoundEvents::NextRoundStarted.Add(this, &MatchRecorder::OnRoundStarted);
    Events::GameEvents::GameStarted.Add(this, &MatchRecorder::OnPlayStarted);
    Events::RoundEvents::RoundOver.Add(this, &MatchRecorder::OnRoundOver);
    Events::GameEvents::GameOver.Add(this, &MatchRecorder::OnGameOver);
    Tumbledome::Character::Killed.Add(this, &MatchRecorder::OnKilled);
    Tumbledome::Character::BombOwnerChanged.Add(this, &MatchRecorder::OnBombOwnerChanged);
    GameAssets::Get().timerOver->OnInvoked().Add(this, &MatchRecorder::OnTimerOver);
    GameAssets::Get().menuEnter->OnInvoked().Add(this, &MatchRecorder::OnMenuEntered);
    GameAssets::Get().leaderChanged->OnInvoked().Add(this, &MatchRecorder::OnLeaderChanged);
    Tumbledome::Wave::SurfStarted.Add(this, &MatchRecorder::OnSurf);
    Tumbledome::Wave::JumpedFrom.Add(this, &MatchRecorder::OnWaveJump);
    Tumbledome::Bumper::CharacterBumped.Add(this, &MatchRecorder::OnBump);
    Tumbledome::WaveManager::NoFreeSpawnPoint.Add(this, &MatchRecorder::OnWaveSpawnMissed);
    Tumbledome::Goal::BallScored.Add(this, &MatchRecorder::OnGoal);
}

void MatchRecorder::OnDestroy() {
    Tumbledome::GameManager::MatchOpened.Remove(this, &MatchRecorder::OnMatchOpened);
    Events::RoundEvents::NextRoundStarted.Remove(this, &MatchRecorder::OnRoundStarted);
    Events::GameEvents::GameStarted.Remove(this, &MatchRecorder::OnPlayStarted);
    Events::RoundEvents::RoundOver.Remove(this, &MatchRecorder::OnRoundOver);
    Events::GameEvents::GameOver.Remove(this, &MatchRecorder::OnGameOver);
    Tumbledome::Character::Killed.Remove(this, &MatchRecorder::OnKilled);
    Tumbledome::Character::BombOwnerChanged.Remove(this, &MatchRecorder::OnBombOwnerChanged);
    GameAssets::Get().timerOver->OnInvoked().Remove(this, &MatchRecorder::OnTimerOver);
    GameAssets::Get().menuEnter->OnInvoked().Remove(this, &MatchRecorder::OnMenuEntered);
    GameAssets::Get().leaderChanged->OnInvoked().Remove(this, &MatchRecorder::OnLeaderChanged);
    Tumbledome::Wave::SurfStarted.Remove(this, &MatchRecorder::OnSurf);
    Tumbledome::Wave::JumpedFrom.Remove(this, &MatchRecorder::OnWaveJump);
    Tumbledome::Bumper::CharacterBumped.Remove(this, &MatchRecorder::OnBump);
    Tumbledome::WaveManager::NoFreeSpawnPoint.Remove(this, &MatchRecorder::OnWaveSpawnMissed);
    Tumbledome::Goal::BallScored.Remove(this, &MatchRecorder::OnGoal);
}

// Gives null between rounds, so the counting handlers drop events that arrive then. The pointer
// goes into a vector that grows with the next round, so use it at once and don't keep it.
RoundRecord* MatchRecorder::OpenRound() {
    return _roundOpen && !_matches.empty() && !_matches.back().rounds.empty() ? &_matches.back().rounds.back()
                                                                              : nullptr;
}

void MatchRecorder::OnSurf(Tumbledome::Wave*, Tumbledome::Rider*) {
    if (RoundRecord* r = OpenRound()) ++r->surfs;
}

void MatchRecorder::OnWaveJump(Tumbledome::Wave*, Tumbledome::Rider*) {
    if (RoundRecord* r = OpenRound()) ++r->waveJumps;
}

void MatchRecorder::OnBump(Tumbledome::Bumper*, Tumbledome::Rider*) {
    if (RoundRecord* r = OpenRound()) ++r->bumps;
}

void MatchRecorder::OnWaveSpawnMissed() {
    if (RoundRecord* r = OpenRound()) ++r->waveSpawnsMissed;
}

void MatchRecorder::OnGoal(Tumbledome::Goal* goal, Tumbledome::Ball*) {
    RoundRecord* r = OpenRound();
    if (!r || !goal) return;
    // Resizing keeps the counts already there and only fills in missing teams with 0, so the index
    // below is valid as long as the team converts to 0 or 1.
    r->goals.resize(2, 0);
    ++r->goals[static_cast<std::size_t>(goal->Team())];
}

void MatchRecorder::OnMatchOpened(Tumbledome::GameManager& manager) { _manager = &manager; }

// Adds up one action's count over the whole roster of the current level. Without an opened match
// or its game data the sum is 0.
int MatchRecorder::SumAction(int action) const {
    const auto* data = _manager ? _manager->GameData() : nullptr;
    if (!data) return 0;
    int sum = 0;
    for (Tumbledome::Character* c : Tumbledome::CharactersOf(Tumbledome::Level::Instance()))
        sum += data->GetActionCount(c, static_cast<GameScoreAction>(action));
    return sum;
}

void MatchRecorder::CountHaptics() {
    using Tumbledome::Managers::HapticsManager;
    if (!_hapticsOpen || _matches.empty() || !HapticsManager::HasInstance()) return;
    const HapticsManager& haptics = HapticsManager::Instance();
    // Assigns the difference from the match's start instead of adding to it, so it can run any
    // number of times: with 40 pulses at the start and 52 now, the record says 12 however often it
    // is asked.
    _matches.back().hapticsMedium = haptics.MediumCount() - _mediumAtStart;
    _matches.back().hapticsHeavy = haptics.HeavyCount() - _heavyAtStart;
}

void MatchRecorder::OnRoundStarted() {
    // A result on the last record means that match is over, so this round belongs to a new one;
    // with an empty result it is a further round of the same match.
    if (_matches.empty() || !_matches.back().result.empty()) {
        // The previous match may still be counting if no menu came in between; its counts must be
        // settled before the baselines below are overwritten.
        CountHaptics();
        MatchRecord& match = _matches.emplace_back();
        auto& save = Tumbledome::Data::PlayerSave::Instance();
        match.startWorld = save.CurrentWorld();
        match.startLevel = save.CurrentLevel();
        match.walletAtStart = Tumbledome::Data::Wallet::Coins();
        using Tumbledome::Managers::HapticsManager;
        _hapticsOpen = HapticsManager::HasInstance();
        if (_hapticsOpen) {
            _mediumAtStart = HapticsManager::Instance().MediumCount();
            _heavyAtStart = HapticsManager::Instance().HeavyCount();
        }
    }
    RoundRecord round;
    round.number = GameAssets::Get().currentRound->Value();
    _matches.back().rounds.push_back(round);
    _roundOpen = true;
    _timerEnded = false;
    // Baselines for CloseRound: with 7 passes here and 12 at the round's end, the round gets 5.
    _passesAtStart = SumAction(static_cast<int>(GameScoreAction::GiveBomb));
    _pushesAtStart = SumAction(static_cast<int>(GameScoreAction::PushCharacter));
    _slamsAtStart = SumAction(static_cast<int>(GameScoreAction::JumpKill));
    _collisionKillsAtStart = SumAction(static_cast<int>(GameScoreAction::CollisionKill));
    // Once per round, not per frame: whether this arena has goals to count.
    if (gameObject().GetWorld().FindObjectOfType<Tumbledome::Goal>()) _matches.back().rounds.back().goals = {0, 0};
    // Stands as the start of play unless OnPlayStarted comes later and moves it on, which keeps
    // the wait before play out of the round's length.
    _playStart = Engine::Time::TimeSinceStart();
    _slowSince.clear();
}

void MatchRecorder::OnPlayStarted() {
    _playStart = Engine::Time::TimeSinceStart();
    _slowSince.clear();
}

void MatchRecorder::OnTimerOver() { _timerEnded = true; }

void MatchRecorder::OnKilled(Tumbledome::Character* character) {
    if (_roundOpen && character && !_matches.empty())
        _matches.back().rounds.back().knockOuts.push_back(character->CharacterName());
}

void MatchRecorder::OnBombOwnerChanged(Tumbledome::Character* holder) {
    RoundRecord* r = OpenRound();
    if (r && holder && r->firstHolder.empty()) r->firstHolder = holder->CharacterName();
}

void MatchRecorder::CloseRound(const char* cause) {
    // Whichever of round over and game over comes first closes the round; a second call finds it
    // closed and changes nothing, so cause and length stay those of the first.
    if (!_roundOpen || _matches.empty()) return;
    _roundOpen = false;
    RoundRecord& round = _matches.back().rounds.back();
    round.endCause = cause;
    round.seconds = Engine::Time::TimeSinceStart() - _playStart;
    round.bombPasses = SumAction(static_cast<int>(GameScoreAction::GiveBomb)) - _passesAtStart;
    round.pushes = SumAction(static_cast<int>(GameScoreAction::PushCharacter)) - _pushesAtStart;
    round.slams = SumAction(static_cast<int>(GameScoreAction::JumpKill)) - _slamsAtStart;
    round.collisionKills = SumAction(static_cast<int>(GameScoreAction::CollisionKill)) - _collisionKillsAtStart;
}

void MatchRecorder::OnRoundOver() { CloseRound(_timerEnded ? "timer" : "knockout"); }

void MatchRecorder::OnGameOver(bool win) {
    // A player knocked out without the bomb ends the match inside an open round.
    CloseRound(_timerEnded ? "timer" : "knockout");
    if (_matches.empty()) return;
    MatchRecord& match = _matches.back();
    match.result = win ? "win" : "lose";
    match.endCause = _manager ? ToString(_manager->PlayerEndCause()) : "";
    // MenuDriver compares this number with the matches it wants and with the one it last pressed a
    // button for.
    ++_finished;
    _awaitingProgress = true;
    const auto* data = _manager ? _manager->GameData() : nullptr;
    Tumbledome::Player* player = Tumbledome::PlayerOf(Tumbledome::Level::Instance());
    if (data && player && player->Character()) {
        const Tumbledome::Character* c = player->Character();
        match.playerPoints = data->GetTotalPoints(c);
        for (GameScoreAction action : data->GetCharacterActions(c)) {
            const bool timed = data->GetActionType(action) == Tumbledome::Data::GameScoreActionType::Time;
            match.playerActions[std::string(ToString(action))] =
                timed ? static_cast<double>(data->GetActionDuration(c, action)) : data->GetActionCount(c, action);
        }
    }
    // Taken now so that the record is filled even if the run stops on the result screen;
    // OnMenuEntered takes the figures again.
    RecordProgress();
}

// Needs at least one match, which both callers check. Coins are worked out afresh each time: a
// wallet of 100 at the start, 130 now and 150 in the menu gives 30, then 50.
void MatchRecorder::RecordProgress() {
    MatchRecord& match = _matches.back();
    auto& save = Tumbledome::Data::PlayerSave::Instance();
    match.world = save.CurrentWorld();
    match.level = save.CurrentLevel();
    match.wallet = Tumbledome::Data::Wallet::Coins();
    match.coins = match.wallet - match.walletAtStart;
}

void MatchRecorder::OnLeaderChanged(Tumbledome::Character* leader) {
    // Every refresh announces the leader; a change is a new one taking over from another.
    if (leader && _leader && leader != _leader.Get() && _roundOpen && !_matches.empty())
        ++_matches.back().rounds.back().leaderChanges;
    // A null leader leaves the remembered one in place, so A, nobody, B still counts as one
    // change. Leaders seen outside a round are remembered but not counted.
    if (leader) _leader = Engine::Ref<Tumbledome::Character>(leader);
}

void MatchRecorder::OnMenuEntered() {
    CountHaptics();
    _hapticsOpen = false;
    // The result screens may have advanced the saved progress on the way back.
    if (!_awaitingProgress || _matches.empty()) return;
    _awaitingProgress = false;
    // Forgotten so that the next match's first leader isn't taken for a change from this match's
    // last.
    _leader = {};
    RecordProgress();
}

void MatchRecorder::Update() {
    if (!Tumbledome::GameManager::IsPlaying()) return;
    const double now = Engine::Time::TimeSinceStart();
    // The kept roster, walked without a copy (nothing here changes it).
    for (Tumbledome::Contestant* contestant : Tumbledome::Level::Instance().Characters()) {
        if (!contestant->IsAlive()) continue;
        Tumbledome::Character* c = Tumbledome::AsCharacter(contestant);
        // Holding the bomb or moving at 0.5 or faster ends the stretch; the next slow frame starts
        // a new one.
        if (c->HasBomb() || glm::length(c->Velocity()) >= kSlowSpeed) {
            _slowSince.erase(c);
            continue;
        }
        // Inserts only on the first slow frame and otherwise leaves the start time alone: slow
        // from 10.0 and still slow at 13.5 makes a stretch of 3.5 seconds.
        auto [it, inserted] = _slowSince.try_emplace(c, now);
        if (!inserted && now - it->second > _longestSlowStretch) {
            _longestSlowStretch = now - it->second;
            _longestSlowName = c->CharacterName();
        }
    }
}

} // namespace Content
