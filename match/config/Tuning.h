#pragma once
// The match's tuning as its readers hold it. content/ makes one per game scene from the
// loaded file and hands it to the game manager and to every component that reads tuning
// values as it builds them; the configurator edits those same values, so an edit takes
// effect at each reader's next use. A reader keeps the handle, never a copy of a value.
// The handle shares the values, so a reader destroyed after the manager in a scene's
// unload still reads them safely.
#include "match/config/GameConfig.h"

#include <memory>

namespace Tumbledome {

class Tuning {
public:
    /// A handle that holds nothing: reading it is a fault of the scene's builder.
    Tuning() = default;
    /// A tuning of its own, starting from `values`.
    static Tuning Of(GameConfig values);

    bool IsSet() const { return _values != nullptr; }
    const GameConfig& operator*() const { return Values(); }
    const GameConfig* operator->() const { return &Values(); }
    /// The editable values (the configurator, tests).
    GameConfig& MutableInternal() const { return Values(); }

private:
    explicit Tuning(std::shared_ptr<GameConfig> values) : _values(std::move(values)) {}
    /// Asserts in debug builds when nothing was handed; a release build logs the fault
    /// once and reads the defaults of a fresh configuration.
    GameConfig& Values() const;

    std::shared_ptr<GameConfig> _values;
};

} // namespace Tumbledome
