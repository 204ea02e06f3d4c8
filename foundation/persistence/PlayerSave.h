#pragma once
// The player's saved progress: tournament number, stage within the tournament, and
// whether the tutorial has been seen.
#include "engine/prefs/Preferences.h"
#include "foundation/persistence/PlayerFlag.h"
#include "foundation/persistence/PlayerInt.h"

#include <string>

namespace Tumbledome::Data {

/// The one save object of the process, bound to the current preferences store.
///
/// Its values are read from the store once, when `Instance()` is first used, and every
/// change is written through at once. A write the store refuses throws
/// Engine::PreferencesError ("Could not store preference value") to the caller, with the
/// in-memory value already changed.
///
/// Keys: "current_world", "current_level", "has_seen_tutorial" (1 or 0).
class PlayerSave {
public:
    /// Number of stages in a tournament; `CurrentLevel` runs from 0 to kStageCount - 1.
    static constexpr int kStageCount = 4;
    /// Largest tournament number a save may hold (far beyond any player's; it keeps the
    /// next tournament's number from overflowing). Saved values outside 0..kMaxWorld or
    /// a stage outside 0..kStageCount - 1 are refused with a warning when the save is read,
    /// and the nearest valid value is used.
    static constexpr int kMaxWorld = 1'000'000;

    /// The save object, created on first use (exactly once even when first used from
    /// several threads at the same time); its creation logs "Create player save object".
    static PlayerSave& Instance();

    /// Tournament number, counted from 0.
    int CurrentWorld() const { return _currentWorld.Value(); }
    /// Sets and stores the tournament number; throws Engine::PreferencesError if refused.
    void CurrentWorld(int world) { _currentWorld.Set(world); }

    /// Stage within the tournament: 0 first turn, 1 quarter, 2 semi final, 3 final.
    int CurrentLevel() const { return _currentLevel.Value(); }
    /// Sets and stores the stage; throws Engine::PreferencesError if refused.
    void CurrentLevel(int level) { _currentLevel.Set(level); }

    /// Whether the in-game tutorial has been shown.
    bool HasSeenTutorial() const { return _hasSeenTutorial.IsSet(); }
    /// Sets and stores the tutorial flag as 1 or 0; throws Engine::PreferencesError if refused.
    void HasSeenTutorial(bool seen) { _hasSeenTutorial.Set(seen); }

    /// After a won level: the stage after the one stored when the advance commits (read in
    /// its transaction, so another game's advance meanwhile is built on, not undone), and
    /// after a won final the first turn of the next tournament (the tournament number stays at kMaxWorld once it got
    /// there). Stage and tournament are stored in one transaction, so a kill at any moment leaves either the old pair
    /// or the new one. When the store refuses, Engine::PreferencesError propagates and the in-memory values are
    /// unchanged.
    void AdvanceToNextLevel() { AdvanceToNextLevel(Engine::PreferencesBatch{}); }
    /// As above, with `extraWrites` (a wallet credit, say) committed in the same
    /// transaction: all of them and the advance are stored, or none.
    void AdvanceToNextLevel(Engine::PreferencesBatch extraWrites);

    /// The stage name of `position` ("1st turn", "Quarter", "Semi Final", "Final" for
    /// 0 to 3), or the empty string for any other position, negative ones included.
    static std::string GetTournamentPosition(int position);
    /// The stage name of `CurrentLevel()`.
    std::string GetTournamentPosition() const;

    /// Destroys the save object so that the next `Instance()` creates a fresh one reading
    /// the store current at that moment: a runtime that ends calls it (the next one may
    /// have another store), and so do tests. No reference to the old object may be used
    /// afterwards.
    static void ResetInternal();
    /// Keeps the save object aside while a second runtime reads its own store (a
    /// replayed moment), and puts it back (dropping the second one's) afterwards.
    static void SetAsideInternal();
    static void PutBackInternal();

private:
    PlayerSave();

    Kestrelworks::Internal::Persistence::PlayerInt _currentWorld;
    Kestrelworks::Internal::Persistence::PlayerInt _currentLevel;
    Kestrelworks::Internal::Persistence::PlayerFlag _hasSeenTutorial;
};

} // namespace Tumbledome::Data
