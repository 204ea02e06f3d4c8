#pragma once
// The bomb holder's mark by shape: a star over the holder's bomb, shown while the
// "holder_shape_mark" setting is on, so that the holder can be told without its colour.
// It sits on the holder's countdown canvas, which is drawn only while its character holds
// the bomb; the setting applies at once.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Image;
}

namespace Tumbledome::UI {

class HolderShapeMark : public Engine::Component {
public:
    Engine::Ref<Engine::Image> mark; ///< the star

    /// Shows or hides the mark after the setting.
    void Refresh();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Tumbledome::UI
