#pragma once
// Making tweens: free functions that create a tween in the current world's tween system
// and return its handle. The tween runs at once (see TweenSystem.h for when it first
// moves); chain setters on the handle to shape it.
//
//   _scaleTween = Tweens::Scale(root, Vec3{f}, 1.0f).SetEase(Ease::OutElastic);
//   Tweens::PunchScale(squish, squish.LocalScale() * 0.8f, 0.5f, 1, 1.0f);
//   Tweens::DelayedCall(0.5f, [this] { WinOrNextRound(); }).SetLink(*this);
//
// Start values are read when the tween starts (after its delay), not when it is made.
// Tweens on a transform are linked to the transform's scene object: they die with it.
// Tweens through a getter and setter are linked to nothing unless SetLink is called;
// link them to the object whose state the setter writes or the callbacks touch.
//
// Without a tween system in the current world every function logs an error and returns
// an inactive handle.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

#include <functional>
#include <type_traits>

namespace Engine {

class Transform;

namespace Tweens {

// --- values through a getter and a setter --------------------------------------------
TweenHandle Float(std::function<float()> get, std::function<void(float)> set, float end, float duration);
/// Tweens a float the caller keeps alive for as long as the tween runs (link it to its owner).
TweenHandle Float(float* value, float end, float duration);
TweenHandle Vector2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
TweenHandle Vector3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
TweenHandle Color(std::function<Rgba()> get, std::function<void(Rgba)> set, Rgba end, float duration);
/// A fill amount (an image's filled part): the end and every value written stay in 0..1,
/// also under eases that overshoot.
TweenHandle Fill(std::function<float()> get, std::function<void(float)> set, float end, float duration);
/// A decaying swing of a vector: out by `punch`, back past the start by up to
/// `elasticity` (0..1) of the swing, `vibrato` swings per second (at least one out and
/// back), ending exactly on the start value.
TweenHandle Punch(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, float duration,
                  int vibrato = 10, float elasticity = 1.0f);

/// The colour of anything with `Color()` and `Color(Rgba)` (a material, an image, a
/// label); linked to it when it is an engine object.
template <class T>
TweenHandle Color(T& target, Rgba end, float duration);
/// The fill amount of anything with `FillAmount()` and `FillAmount(float)` (an image);
/// linked to it when it is an engine object.
template <class T>
TweenHandle Fill(T& target, float end, float duration);

// --- transforms (linked to the transform's scene object) -------------------------------
/// World position.
TweenHandle Move(Transform& transform, Vec3 end, float duration);
/// One axis of the world position; the other two stay free for other tweens.
TweenHandle MoveX(Transform& transform, float end, float duration);
TweenHandle MoveY(Transform& transform, float end, float duration);
TweenHandle MoveZ(Transform& transform, float end, float duration);
/// Position relative to the parent.
TweenHandle LocalMove(Transform& transform, Vec3 end, float duration);
TweenHandle LocalMoveX(Transform& transform, float end, float duration);
TweenHandle LocalMoveY(Transform& transform, float end, float duration);
TweenHandle LocalMoveZ(Transform& transform, float end, float duration);
/// Local scale.
TweenHandle Scale(Transform& transform, Vec3 end, float duration);
TweenHandle Scale(Transform& transform, float uniform, float duration);
TweenHandle ScaleX(Transform& transform, float end, float duration);
TweenHandle ScaleY(Transform& transform, float end, float duration);
TweenHandle ScaleZ(Transform& transform, float end, float duration);
/// Punches the local scale by `punch` (see Punch) and returns it to where it was.
TweenHandle PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

// --- timelines and calls -----------------------------------------------------------------
/// An empty sequence; fill it in the same frame.
TweenSequence Sequence();
/// Calls `fn` once `seconds` have passed on the scaled clock (the real clock with
/// `unscaled`). Kill() cancels it; Kill(true) calls it at once.
TweenHandle DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false);

/// Kills every tween of the current world linked to `target` (see TweenSystem::KillTweensOf).
int KillTweensOf(const Object& target, bool complete = false);

// --- templates ---------------------------------------------------------------------------
template <class T>
TweenHandle Color(T& target, Rgba end, float duration) {
    TweenHandle tween =
        Color([&target] { return target.Color(); }, [&target](Rgba c) { target.Color(c); }, end, duration);
    if constexpr (std::is_base_of_v<Object, T>) tween.SetLink(target);
    return tween;
}

template <class T>
TweenHandle Fill(T& target, float end, float duration) {
    TweenHandle tween =
        Fill([&target] { return target.FillAmount(); }, [&target](float v) { target.FillAmount(v); }, end, duration);
    if constexpr (std::is_base_of_v<Object, T>) tween.SetLink(target);
    return tween;
}

} // namespace Tweens
} // namespace Engine
