/*
 * Turns the current state of an animator's layer 0 into camera priorities. Awake, LateUpdate and
 * each state entry run Apply, which first lets Subscribe move the enter listener to the animator
 * now set, then looks up the state's id and writes a priority to each mapped camera. subscribed_
 * remembers where the listener sits, so it can still be removed after animator has changed.
 */
#include "engine/camera/CameraStateSelector.h"

#include "engine/animation/Animator.h"
#include "engine/camera/VirtualCamera.h"

namespace Engine {

CameraStateSelector::CameraStateSelector() = default;

CameraStateSelector::~CameraStateSelector() {
    // Does nothing after OnDestroy, which has already removed the listener and cleared
    // subscribed_.
    if (Animator* a = subscribed_.Get()) a->onStateEnter.RemoveListener(this, &CameraStateSelector::OnStateEntered);
}

void CameraStateSelector::Awake() { Apply(); }

void CameraStateSelector::Subscribe() {
    // The animator may be assigned after creation (or replaced): follow whichever is set.
    Animator* a = animator.Get();
    // Apply comes through here every frame; this test keeps the listener from being removed and
    // added again each time.
    if (a == subscribed_.Get()) return;
    if (Animator* old = subscribed_.Get()) old->onStateEnter.RemoveListener(this, &CameraStateSelector::OnStateEntered);
    if (a) a->onStateEnter.AddListener(this, &CameraStateSelector::OnStateEntered);
    subscribed_ = a;
}

void CameraStateSelector::OnDestroy() {
    if (Animator* a = subscribed_.Get()) a->onStateEnter.RemoveListener(this, &CameraStateSelector::OnStateEntered);
    subscribed_ = nullptr;
}

void CameraStateSelector::Map(std::string_view state, VirtualCamera& camera) {
    for (Entry& e : entries_) {
        if (e.state == state) {
            e.camera = &camera;
            return;
        }
    }
    entries_.push_back(Entry{std::string(state), AnimatorHash(state), Ref<VirtualCamera>(&camera)});
}

VirtualCamera* CameraStateSelector::CameraFor(std::string_view state) const {
    for (const Entry& e : entries_) {
        if (e.state == state) return e.camera.Get();
    }
    return nullptr;
}

VirtualCamera* CameraStateSelector::CameraFor(int stateId) const {
    for (const Entry& e : entries_) {
        if (e.stateId == stateId) return e.camera.Get();
    }
    return nullptr;
}

void CameraStateSelector::Apply() {
    Subscribe();
    const Animator* a = animator.Get();
    if (!a || !a->HasController()) return;
    // Every frame: by the current state's id, not its name.
    VirtualCamera* live = CameraFor(a->GetCurrentStateInfo(0).shortNameHash);
    // Cameras are compared, not entries, so two states can share one: it gets livePriority at both
    // entries while either state is current. In an unmapped state live is null and every mapped
    // camera goes idle.
    for (const Entry& e : entries_) {
        VirtualCamera* camera = e.camera.Get();
        if (camera) camera->Priority(camera == live ? livePriority : idlePriority);
    }
}

void CameraStateSelector::OnStateEntered(const AnimatorStateInfo&) { Apply(); }

} // namespace Engine
