#pragma once
// The tester's configurator: it lists the marked fields of an object as rows of widgets
// (PropertyValues.h), each showing the value stored for the field in the preferences
// store under the field's name (or the field's own value when nothing is stored),
// writes that value into the field at once, and on every edit stores the new value and
// writes it into the field. So the object always holds the last value edited or stored,
// and stored values apply again whenever the rows are built, also after a restart.
//
// Two views: the idle view (a small control that opens the panel) and the panel; with
// `pauseTimescale` the panel stops game time while open (global time scale 0, back to 1
// when it closes). Its restart control raises OnRestartLevel, then closes the panel.
//
// A stored vector text that cannot be read stops the listing with a format error: the
// rows before it stay, that field and those after it get none; the error is logged and
// shown in the panel, and the game goes on. A value the store refuses to keep is still
// applied (a warning says so).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "services/configurator/ConfiguratorField.h"

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {
class SceneObject;
class TextLabel;
} // namespace Engine

namespace Kestrelworks::Internal::ParametersEditor {

/// A text that does not hold what it should (a stored vector).
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class UIConfigurator : public Engine::Component {
public:
    /// The configurator created last.
    static inline Engine::Ref<UIConfigurator> Instance;

    Engine::CallbackList<> OnRestartLevel;
    bool pauseTimescale = false;
    Engine::Ref<Engine::SceneObject> configurationsHolder; ///< the panel
    Engine::Ref<Engine::SceneObject> idleHolder;           ///< shown while the panel is closed
    Engine::Ref<Engine::SceneObject> propertiesContainer;  ///< parent of the rows
    Engine::Ref<Engine::TextLabel> errorText;              ///< where a listing error shows (optional)
    Engine::Template floatValueTemplate, intValueTemplate, sliderFloatTemplate, boolValueTemplate, vector3ValueTemplate;

    void ShowIdle();
    void ShowConfigurations();
    void RestartLevel();
    bool IsOpen() const;

    /// Builds the rows for `fields` (adds to those already there).
    void ExtractConfigurations(std::span<const ConfiguratorField> fields);
    /// The rows built so far.
    int RowCount() const { return _rows; }

    /// "x|y|z", each in its shortest exact form.
    static std::string SerializeVector3(Engine::Vec3 vector);
    /// The inverse; throws FormatError for a text that does not hold three numbers.
    static Engine::Vec3 DeserializeVector3(std::string_view serialized);

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowError(const std::string& message);

    int _rows = 0;
};

} // namespace Kestrelworks::Internal::ParametersEditor
