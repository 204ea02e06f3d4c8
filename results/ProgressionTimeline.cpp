/*
 * Keeps a copy of the progression and draws it as a centred strip: the current world, its levels,
 * then the next world. The setters and the step methods change that copy and then call Rebuild,
 * which discards the old markers, creates new ones and lays them out. No marker is updated in
 * place, so a pointer to one does not outlive the next change.
 */
#include "results/ProgressionTimeline.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Widget.h"
#include "results/LevelIndicator.h"

namespace Kestrelworks::Internal::Progression {

namespace {

// A static object, so the accessors can return a reference even when there is no world to refer
// to.
const ProgressionTimeline::WorldData& NoWorld() {
    static const ProgressionTimeline::WorldData none;
    return none;
}

} // namespace

// The second modulo handles negatives: with 3 worlds, -1 gives -1 + 3 = 2, and 3 gives 0. An empty
// list returns 0 before the division.
int ProgressionTimeline::Wrap(int world) const {
    const int n = WorldCount();
    return n == 0 ? 0 : ((world % n) + n) % n;
}

// Unlike its neighbours this does not wrap: an index outside the list yields the empty world. The
// reference points into _progression, so do not keep it across SetProgression.
const ProgressionTimeline::WorldData& ProgressionTimeline::CurrentWorld() const {
    const int w = _progression.CurrentWorld;
    return w >= 0 && w < WorldCount() ? _progression.Worlds[static_cast<std::size_t>(w)] : NoWorld();
}

const ProgressionTimeline::WorldData& ProgressionTimeline::PreviousWorld() const {
    return WorldCount() == 0 ? NoWorld()
                             : _progression.Worlds[static_cast<std::size_t>(Wrap(_progression.CurrentWorld - 1))];
}

const ProgressionTimeline::WorldData& ProgressionTimeline::NextWorld() const {
    return WorldCount() == 0 ? NoWorld()
                             : _progression.Worlds[static_cast<std::size_t>(Wrap(_progression.CurrentWorld + 1))];
}

void ProgressionTimeline::SetProgression(const ProgressionData& progressionData) {
    _progression = progressionData;
    Rebuild();
}

// The index is stored as given; Rebuild checks it and leaves the strip empty when it is out of
// range.
void ProgressionTimeline::SetCurrentWorld(int world) {
    _progression.CurrentWorld = world;
    _progression.CurrentLevel = 0;
    Rebuild();
}

void ProgressionTimeline::SetCurrentLevel(int level) {
    _progression.CurrentLevel = level;
    Rebuild();
}

void ProgressionTimeline::SetCurrentLevelComplete(bool complete) {
    _progression.IsLevelComplete = complete;
    Rebuild();
}

void ProgressionTimeline::GoToNextWorld(bool resetLevel) {
    _progression.CurrentWorld = Wrap(_progression.CurrentWorld + 1);
    if (resetLevel) _progression.CurrentLevel = 0;
    Rebuild();
}

void ProgressionTimeline::GoToPreviousWorld(bool resetLevel) {
    _progression.CurrentWorld = Wrap(_progression.CurrentWorld - 1);
    if (resetLevel) _progression.CurrentLevel = 0;
    Rebuild();
}

void ProgressionTimeline::NextLevel() {
    ++_progression.CurrentLevel;
    // Stepping past the last level moves to the next world at level 0, and from the last world
    // back to the first. Each branch rebuilds exactly once.
    if (_progression.CurrentLevel >= static_cast<int>(CurrentWorld().Levels.size())) {
        GoToNextWorld(true);
    } else {
        Rebuild();
    }
}

void ProgressionTimeline::PreviousLevel() {
    --_progression.CurrentLevel;
    if (_progression.CurrentLevel < 0) {
        // The level must be chosen before the world moves, since PreviousWorld is relative to the
        // current one. Stepping back from level 0 into a world of 5 levels selects index 4, and
        // passing false keeps it from being reset.
        _progression.CurrentLevel = static_cast<int>(PreviousWorld().Levels.size()) - 1;
        GoToPreviousWorld(false);
    } else {
        Rebuild();
    }
}

// Clears everything under root, not just the markers made here, so nothing else should be parented
// there.
void ProgressionTimeline::DestroyChildren() {
    _markers.clear();
    Engine::SceneObject* parent = root.Get();
    if (!parent) return;
    for (Engine::Transform* child : parent->transform().Children()) {
        // Out of sight at once; the object goes at the end of the frame.
        child->gameObject().SetActive(false);
        gameObject().GetWorld().Destroy(&child->gameObject());
    }
}

// Needs a live root, which Rebuild checks before its first call. The order of calls is the order
// on screen.
Engine::SceneObject& ProgressionTimeline::AddMarker(const Engine::Template& source) {
    Engine::SceneObject& marker = gameObject().GetWorld().Instantiate(source, &root->transform());
    _markers.emplace_back(marker);
    return marker;
}

void ProgressionTimeline::Rebuild() {
    DestroyChildren();
    if (!root) return;
    if (_progression.CurrentWorld < 0 || _progression.CurrentWorld >= WorldCount()) {
        // Callers keep the index inside the list; an empty strip says they did not.
        Engine::Log::Warning("Progression timeline: no world at the current index", Engine::LogCategory::Game);
        return;
    }
    const WorldData& world = CurrentWorld();
    if (auto* indicator = AddMarker(worldIndicatorTemplate).GetComponentInChildren<WorldIndicator>(true)) {
        indicator->SetWorldImage(world.Icon);
        indicator->SetBackdrop(world.Color);
    }
    for (std::size_t i = 0; i < world.Levels.size(); ++i) {
        auto* level = AddMarker(levelIndicatorTemplate).GetComponentInChildren<LevelIndicator>(true);
        // A marker without the component stays in the strip but gets no state.
        if (!level) continue;
        const int index = static_cast<int>(i);
        // With CurrentLevel 2, levels 0 and 1 are reached; level 2 joins them once the level is
        // complete.
        level->IsReached(index < _progression.CurrentLevel ||
                         (index == _progression.CurrentLevel && _progression.IsLevelComplete));
        level->IsCurrent(index == _progression.CurrentLevel);
        level->IsBonus(world.Levels[i].Type == LevelData::LevelType::Bonus);
        level->IsBoss(world.Levels[i].Type == LevelData::LevelType::Boss);
    }
    // The next world wraps, so the last world is followed by the first, and a single world appears
    // at both ends.
    const WorldData& next = NextWorld();
    if (auto* indicator = AddMarker(worldIndicatorTemplate).GetComponentInChildren<WorldIndicator>(true)) {
        indicator->SetWorldImage(next.Icon);
        indicator->SetBackdrop(next.Color);
    }
    ArrangeMarkers();
}

// Works from _markers rather than root's children, because the old children still exist until the
// end of the frame.
void ProgressionTimeline::ArrangeMarkers() {
    // Left to right in creation order, the whole strip centred in the root.
    float total = 0.0f;
    for (const auto& marker : _markers) {
        if (auto* w = marker->GetComponent<Engine::Widget>()) total += w->SizeDelta().x;
    }
    // The empty case is tested because size() - 1 is unsigned and would wrap to a huge gap count.
    total += spacing * static_cast<float>(_markers.empty() ? 0 : _markers.size() - 1);
    float x = -0.5f * total;
    for (const auto& marker : _markers) {
        auto* w = marker->GetComponent<Engine::Widget>();
        if (!w) continue;
        w->Anchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // The pivot is on the left edge, so x is where a marker begins. Widths 100, 40 and 100
        // with spacing 10 total 260, so the markers start at -130, -20 and 30 and the last ends at
        // 130.
        w->Pivot({0.0f, 0.5f});
        w->AnchoredPosition({x, 0.0f});
        x += w->SizeDelta().x + spacing;
    }
}

} // namespace Kestrelworks::Internal::Progression
