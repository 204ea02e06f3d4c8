#pragma once
// Lets an animator choose the live virtual camera: each mapped state names a camera, and
// while that state is the animator's current one its camera gets the live priority and
// every other mapped camera the idle priority. The switch happens in the same call that
// enters the state (the animator's enter callback), so a Play("Lock") is seen by the
// brain's very next choice; the selector also re-applies the mapping every LateUpdate in
// case the controller was replaced or a camera was added.
//
//   auto& selector = animatorObject.AddComponent<Engine::CameraStateSelector>();
//   selector.animator = &animator;
//   selector.Map("FollowPlayer", followCamera);
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Animator;
class VirtualCamera;
struct AnimatorStateInfo;

class CameraStateSelector : public Component {
public:
    CameraStateSelector();
    ~CameraStateSelector() override;

    Ref<Animator> animator; ///< whose layer-0 state chooses (scene)
    int livePriority = 100; ///< given to the current state's camera
    int idlePriority = 0;   ///< given to every other mapped camera

    /// Maps a state name to a camera (a later mapping of the same state replaces it) and
    /// applies the mapping.
    void Map(std::string_view state, VirtualCamera& camera);
    /// The camera of a state, or null when unmapped (or destroyed).
    VirtualCamera* CameraFor(std::string_view state) const;
    /// The same by the state's id (AnimatorHash), as Apply reads it every frame.
    VirtualCamera* CameraFor(int stateId) const;
    /// Applies the mapping for the animator's current state now.
    void Apply();

    void LateUpdate() override { Apply(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Entry {
        std::string state;
        int stateId = 0; ///< AnimatorHash(state), worked out when it is mapped
        Ref<VirtualCamera> camera;
    };
    void OnStateEntered(const AnimatorStateInfo& info);
    void Subscribe();

    std::vector<Entry> entries_;
    Ref<Animator> subscribed_;
};

} // namespace Engine
