#pragma once
// A strip showing where the player stands in a run of worlds: the current world's
// picture, one marker per level of it (reached or not, current or not, boss or bonus),
// then the next world's picture. Every change rebuilds the strip from the record, so the
// markers carry no state of their own.
//
//   timeline.SetProgression({worlds, /*world*/ 0, /*level*/ 2, /*complete*/ false});
//   timeline.NextLevel();   // past the last level: the first level of the next world
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Kestrelworks::Internal::Progression {

class ProgressionTimeline : public Engine::Component {
public:
    struct LevelData {
        enum class LevelType { Regular = 0, Boss = 1, Bonus = 2 };
        LevelType Type = LevelType::Regular;
    };
    struct WorldData {
        std::string Name;
        std::string Icon;                           ///< picture (a drawn sprite's name)
        Engine::Rgba Color{1.0f, 1.0f, 1.0f, 1.0f}; ///< the picture's backdrop
        std::vector<LevelData> Levels;
    };
    /// Callers give at least one world and a current world inside the list.
    struct ProgressionData {
        std::vector<WorldData> Worlds;
        int CurrentWorld = 0;
        int CurrentLevel = 0;
        bool IsLevelComplete = false;
    };

    Engine::Ref<Engine::SceneObject> root;   ///< parent of the markers, laid out left to right
    Engine::Template worldIndicatorTemplate; ///< carries a WorldIndicator
    Engine::Template levelIndicatorTemplate; ///< carries a LevelIndicator
    float spacing = 12.0f;                   ///< canvas units between two markers

    const ProgressionData& Progression() const { return _progression; }
    const WorldData& CurrentWorld() const;
    const WorldData& PreviousWorld() const;
    const WorldData& NextWorld() const;

    void SetProgression(const ProgressionData& progressionData);
    void SetCurrentWorld(int world);
    void SetCurrentLevel(int level);
    void SetCurrentLevelComplete(bool complete);
    void GoToNextWorld(bool resetLevel);
    void GoToPreviousWorld(bool resetLevel);
    void NextLevel();
    void PreviousLevel();
    void DestroyChildren();

    /// The markers made by the last rebuild, in their order (world, levels, next world).
    const std::vector<Engine::Ref<Engine::SceneObject>>& Markers() const { return _markers; }

private:
    void Rebuild();
    int WorldCount() const { return static_cast<int>(_progression.Worlds.size()); }
    int Wrap(int world) const;
    Engine::SceneObject& AddMarker(const Engine::Template& source);
    void ArrangeMarkers();

    ProgressionData _progression;
    std::vector<Engine::Ref<Engine::SceneObject>> _markers;
};

} // namespace Kestrelworks::Internal::Progression
