/*
 * Computes a drawn finger's pose from the animator's current state and applies it to the finger
 * and its touch ring. LateUpdate reads the state's hash and normalized time, PoseAt turns them
 * into an offset, a pressed flag and a ring size, and small helpers shape each kind of gesture.
 * PoseAt depends on its arguments alone, so nothing is carried from one frame to the next.
 */
#include "services/tutorial/GestureFinger.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace Kestrelworks::Internal::TutorialManager {

namespace {

using Engine::Vec2;

// One full turn in radians.
constexpr float kTau = 6.2831853f;

// The gesture states, by id: the finger reads the current one every frame.
constexpr int kSwipeUp = Engine::AnimatorHash("swipeUp");
constexpr int kSwipeRight = Engine::AnimatorHash("swipeRight");
constexpr int kTapTap = Engine::AnimatorHash("tapTap");
constexpr int kHold = Engine::AnimatorHash("hold");
constexpr int kHoldOrTap = Engine::AnimatorHash("holdOrTap");
constexpr int kHoldDrag = Engine::AnimatorHash("holdDrag");

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Eases in and out, with zero speed at both ends: 0.25 gives about 0.16, 0.5 gives 0.5.
    return t * t * (3.0f - 2.0f * t);
}

/// 0..1 through [from, to], clamped.
float Phase(float t, float from, float to) { return std::clamp((t - from) / (to - from), 0.0f, 1.0f); }

// The end is excluded, so spans that meet do not overlap.
bool Within(float t, float from, float to) { return t >= from && t < to; }

GesturePose Swipe(float t, Vec2 from, Vec2 to) {
    GesturePose pose;
    // The finger presses at 0.15, before it starts moving at 0.2, and lifts at 0.7, after it stops
    // at 0.65, so the slide happens wholly while touching.
    pose.offset = from + (to - from) * Smooth(Phase(t, 0.2f, 0.65f));
    pose.pressing = Within(t, 0.15f, 0.7f);
    pose.ring = pose.pressing ? 0.6f : 0.0f;
    return pose;
}

GesturePose Tap(float t, float at) {
    GesturePose pose;
    pose.pressing = Within(t, at, at + 0.1f);
    // The ring goes on growing for 0.2 of the cycle after the finger has lifted.
    pose.ring = Within(t, at, at + 0.3f) ? Phase(t, at, at + 0.3f) : 0.0f;
    return pose;
}

GesturePose Hold(float t, float from, float to) {
    GesturePose pose;
    pose.pressing = Within(t, from, to);
    // Starts at 0.3 so the ring shows from the first moment of the press, then grows to 1. For a
    // hold from 0.1 to 0.85, the middle at 0.475 gives 0.65.
    pose.ring = pose.pressing ? 0.3f + 0.7f * Phase(t, from, to) : 0.0f;
    return pose;
}

} // namespace

GesturePose GestureFinger::PoseAt(std::string_view gesture, float cycle, float travel) {
    return PoseAt(Engine::AnimatorHash(gesture), cycle, travel);
}

GesturePose GestureFinger::PoseAt(int gesture, float cycle, float travel) {
    // Keeps only the place within the loop, so a time that counts on past 1 works: 3.25 becomes
    // 0.25.
    const float t = cycle - std::floor(cycle);
    if (gesture == kSwipeUp) return Swipe(t, {0.0f, -travel * 0.5f}, {0.0f, travel * 0.5f});
    if (gesture == kSwipeRight) return Swipe(t, {-travel * 0.5f, 0.0f}, {travel * 0.5f, 0.0f});
    // The first tap's ring spans 0.1 to 0.4, so the switch at 0.4 lets it finish just as the
    // second tap begins.
    if (gesture == kTapTap) return t < 0.4f ? Tap(t, 0.1f) : Tap(t, 0.4f);
    if (gesture == kHold) return Hold(t, 0.1f, 0.85f);
    if (gesture == kHoldOrTap) return t < 0.4f ? Tap(t, 0.1f) : Hold(t, 0.45f, 0.9f);
    if (gesture == kHoldDrag) {
        GesturePose pose;
        pose.pressing = Within(t, 0.1f, 0.9f);
        // One loop round the press point, easing out from it and back.
        const float loop = Phase(t, 0.15f, 0.85f);
        // Half a sine wave: zero at both ends of the loop and largest, 54 for a travel of 120, in
        // the middle. The finger therefore starts and ends on the press point without a jump.
        const float reach = travel * 0.45f * std::sin(loop * kTau * 0.5f);
        // Subtracting 0.6 puts the top of the flattened circle on the press point, so the loop
        // hangs below it. Halfway round with a travel of 120 the offset is about (0, -64.8).
        pose.offset = Vec2{std::sin(loop * kTau), 0.6f * std::cos(loop * kTau) - 0.6f} * reach;
        pose.ring = pose.pressing ? 0.5f : 0.0f;
        return pose;
    }
    return {};
}

void GestureFinger::LateUpdate() {
    // Skips the visual work when the world is not presented.
    if (!gameObject().GetWorld().Presented()) return;
    const Engine::Animator* gestures = animator.Get();
    if (!gestures) return;
    const Engine::AnimatorStateInfo state = gestures->GetCurrentStateInfo();
    const GesturePose pose = PoseAt(state.shortNameHash, state.normalizedTime, travel);
    if (Engine::SceneObject* f = finger.Get()) {
        if (auto* widget = f->GetComponent<Engine::Widget>()) widget->AnchoredPosition(pose.offset);
        // A pressing finger leans in a little.
        f->transform().LocalScale(Engine::Vec3{pose.pressing ? 0.88f : 1.0f});
    }
    if (Engine::Image* r = ring.Get()) {
        // A size of 0 means no ring, but the scale below would still draw it at half size, so it
        // is switched off.
        r->Enabled(pose.ring > 0.0f);
        if (auto* widget = r->GetComponent<Engine::Widget>()) {
            widget->AnchoredPosition(pose.offset);
            r->transform().LocalScale(Engine::Vec3{0.5f + pose.ring});
        }
        // Fades as it grows: alpha is about 0.70 at size 0.3 and 0.34 at size 1.
        r->Color({1.0f, 1.0f, 1.0f, 0.85f * (1.0f - 0.6f * pose.ring)});
    }
}

} // namespace Kestrelworks::Internal::TutorialManager
