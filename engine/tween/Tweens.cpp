/*
 * Builds tweens, sequences and delayed calls in the current world's tween system and returns
 * handles to them. A value factory wraps the caller's typed getter and setter in lambdas that
 * speak Vec4, takes a running record from the system and fills it in. Nothing is read or written
 * at that point: the getter runs once, when the record first plays or is completed early, and the
 * setter runs from then on. The transform factories share a path that also links the record to the
 * owning object, and the punch factories set their swing afterwards through the handle. When there
 * is no tween system, they return an empty handle.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace Engine::Tweens {

namespace {

// Every value travels as a Vec4 inside the system; these adapters pack and unpack it.
Vec4 Pack(float v) { return Vec4{v, 0.0f, 0.0f, 0.0f}; }
Vec4 Pack(Vec2 v) { return Vec4{v.x, v.y, 0.0f, 0.0f}; }
Vec4 Pack(Vec3 v) { return Vec4{v.x, v.y, v.z, 0.0f}; }
Vec4 Pack(Rgba c) { return Vec4{c.r, c.g, c.b, c.a}; }

TweenSystem* System() {
    TweenSystem* system = TweenSystem::Current();
    if (!system) Log::Error("No tween system in the current world: the tween does nothing", LogCategory::Engine);
    return system;
}

// A running value tween from the getter's value (read at start) to `end`.
TweenHandle Make(TweenKind kind, std::function<Vec4()> get, std::function<void(const Vec4&)> set, Vec4 end,
                 float duration) {
    TweenSystem* system = System();
    if (!system) return {};
    TweenRecord* r = nullptr;
    // The record is already on the system's active list here, but it is not played before a later
    // tween phase step, so the fields below are in place in time.
    const TweenHandle handle = system->CreateInternal(kind, duration, &r);
    r->get = std::move(get);
    r->set = std::move(set);
    // For a punch this is the swing's vector relative to the start value, not a value to arrive
    // at.
    r->to = end;
    return handle;
}

// The transform tweens capture the transform by address and link to its object, which
// owns it: the pointer is never used after the object is gone.
TweenHandle OnTransform(Transform& t, std::function<Vec4()> get, std::function<void(const Vec4&)> set, Vec4 end,
                        float duration, TweenKind kind = TweenKind::Value) {
    TweenHandle handle = Make(kind, std::move(get), std::move(set), end, duration);
    // The link is tested before the tween plays and again before each write, so a target lost to
    // an earlier callback in the same phase is not written.
    handle.SetLink(t.gameObject());
    return handle;
}

TweenHandle ShapePunch(TweenHandle handle, int vibrato, float elasticity) {
    if (TweenRecord* r = handle.ResolveInternal()) {
        // Vibrato times duration gives the number of legs, at least two. With 10 over 0.5 s there
        // are 5 legs, and at elasticity 1 the swing turns at 1, -0.8, 0.6 and -0.4 of the punch
        // before it rests.
        r->vibrato = std::max(vibrato, 0);
        // At 0 each backward leg stops at the rest value; at 1 it swings past it by the full
        // decayed amount.
        r->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    }
    return handle;
}

enum class Space { World, Local, Scale };

// Must pair each space with the same property as Store, since the value read here is the start of
// what is written there.
Vec3 Read(const Transform& t, Space space) {
    switch (space) {
    case Space::World:
        return t.Position();
    case Space::Local:
        return t.LocalPosition();
    case Space::Scale:
        return t.LocalScale();
    }
    return Vec3{0.0f};
}

void Store(Transform& t, Space space, Vec3 v) {
    switch (space) {
    case Space::World:
        t.Position(v);
        break;
    case Space::Local:
        t.LocalPosition(v);
        break;
    case Space::Scale:
        t.LocalScale(v);
        break;
    }
}

TweenHandle Whole(Transform& transform, Space space, Vec3 end, float duration) {
    // The lambdas outlive this call, so they hold a copy of the pointer; capturing the parameter
    // by value would drive a copy of the transform.
    Transform* t = &transform;
    return OnTransform(
        transform, [t, space] { return Pack(Read(*t, space)); },
        [t, space](const Vec4& v) { Store(*t, space, Vec3{v}); }, Pack(end), duration);
}

// One axis only, read back fresh each frame so that other tweens may drive the others.
TweenHandle Axis(Transform& transform, Space space, int axis, float end, float duration) {
    Transform* t = &transform;
    return OnTransform(
        transform, [t, space, axis] { return Pack(Read(*t, space)[axis]); },
        [t, space, axis](const Vec4& v) {
            Vec3 current = Read(*t, space);
            // The driven number travels in x whichever axis it is for. MoveY from (1, 2, 3) to 5
            // has v.x = 3.5 halfway through a linear ease, and stores (1, 3.5, 3).
            current[axis] = v.x;
            Store(*t, space, current);
        },
        Pack(end), duration);
}

} // namespace

// --- values ---------------------------------------------------------------------------------

TweenHandle Float(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    // The callables live in the record, and no link is set here, so whatever they refer to must
    // outlast the tween.
    return Make(
        TweenKind::Value, [get = std::move(get)] { return Pack(get()); },
        [set = std::move(set)](const Vec4& v) { set(v.x); }, Pack(end), duration);
}

TweenHandle Float(float* value, float end, float duration) {
    // Null is refused only here; the pointer is used unchecked on later frames, so the float must
    // stay valid until the tween ends or is killed.
    if (!value) {
        Log::Error("Tweens::Float needs a value to drive, got null", LogCategory::Engine);
        return {};
    }
    return Make(
        TweenKind::Value, [value] { return Pack(*value); }, [value](const Vec4& v) { *value = v.x; }, Pack(end),
        duration);
}

TweenHandle Vector2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return Make(
        TweenKind::Value, [get = std::move(get)] { return Pack(get()); },
        [set = std::move(set)](const Vec4& v) {
            set(Vec2{v.x, v.y});
        },
        Pack(end), duration);
}

TweenHandle Vector3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return Make(
        TweenKind::Value, [get = std::move(get)] { return Pack(get()); },
        [set = std::move(set)](const Vec4& v) { set(Vec3{v}); }, Pack(end), duration);
}

// Channels, alpha included, blend independently and reach the setter unclamped, unlike in Fill.
TweenHandle Color(std::function<Rgba()> get, std::function<void(Rgba)> set, Rgba end, float duration) {
    return Make(
        TweenKind::Value, [get = std::move(get)] { return Pack(get()); },
        [set = std::move(set)](const Vec4& v) {
            set(Rgba{v.x, v.y, v.z, v.w});
        },
        Pack(end), duration);
}

// The end is clamped so that the motion fills the whole duration: a linear run from 0 to 2 would
// otherwise sit at 1 from halfway on. The setter clamps too, for a start value outside the range.
TweenHandle Fill(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return Make(
        TweenKind::Value, [get = std::move(get)] { return Pack(get()); },
        [set = std::move(set)](const Vec4& v) { set(std::clamp(v.x, 0.0f, 1.0f)); }, Pack(std::clamp(end, 0.0f, 1.0f)),
        duration);
}

// Completion writes the start value back exactly, while a kill without completion leaves the last
// swung value in place.
TweenHandle Punch(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, float duration, int vibrato,
                  float elasticity) {
    return ShapePunch(Make(
                          TweenKind::Punch, [get = std::move(get)] { return Pack(get()); },
                          [set = std::move(set)](const Vec4& v) { set(Vec3{v}); }, Pack(punch), duration),
                      vibrato, elasticity);
}

// --- transforms --------------------------------------------------------------------------------

TweenHandle Move(Transform& t, Vec3 end, float duration) { return Whole(t, Space::World, end, duration); }
TweenHandle MoveX(Transform& t, float end, float duration) { return Axis(t, Space::World, 0, end, duration); }
TweenHandle MoveY(Transform& t, float end, float duration) { return Axis(t, Space::World, 1, end, duration); }
TweenHandle MoveZ(Transform& t, float end, float duration) { return Axis(t, Space::World, 2, end, duration); }
TweenHandle LocalMove(Transform& t, Vec3 end, float duration) { return Whole(t, Space::Local, end, duration); }
TweenHandle LocalMoveX(Transform& t, float end, float duration) { return Axis(t, Space::Local, 0, end, duration); }
TweenHandle LocalMoveY(Transform& t, float end, float duration) { return Axis(t, Space::Local, 1, end, duration); }
TweenHandle LocalMoveZ(Transform& t, float end, float duration) { return Axis(t, Space::Local, 2, end, duration); }
TweenHandle Scale(Transform& t, Vec3 end, float duration) { return Whole(t, Space::Scale, end, duration); }
// Each axis starts from its own current scale, so an uneven scale evens out along the way.
TweenHandle Scale(Transform& t, float uniform, float duration) { return Scale(t, Vec3{uniform}, duration); }
TweenHandle ScaleX(Transform& t, float end, float duration) { return Axis(t, Space::Scale, 0, end, duration); }
TweenHandle ScaleY(Transform& t, float end, float duration) { return Axis(t, Space::Scale, 1, end, duration); }
TweenHandle ScaleZ(Transform& t, float end, float duration) { return Axis(t, Space::Scale, 2, end, duration); }

// The scale read at first play is the rest value, so a punch begun in the middle of another one
// settles on that swung scale.
TweenHandle PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* t = &transform;
    return ShapePunch(OnTransform(
                          transform, [t] { return Pack(t->LocalScale()); },
                          [t](const Vec4& v) { t->LocalScale(Vec3{v}); }, Pack(punch), duration, TweenKind::Punch),
                      vibrato, elasticity);
}

// --- timelines and calls -------------------------------------------------------------------------

TweenSequence Sequence() {
    TweenSystem* system = System();
    if (!system) return {};
    // The length starts at 0 and grows as parts are added: a 2 s tween with a 0.5 s delay placed
    // at 1 s makes it 3.5 s.
    return TweenSequence(system->CreateInternal(TweenKind::Sequence, 0.0f, nullptr));
}

TweenHandle DelayedCall(float seconds, std::function<void()> fn, bool unscaled) {
    TweenSystem* system = System();
    if (!system) return {};
    TweenRecord* r = nullptr;
    const TweenHandle handle = system->CreateInternal(TweenKind::Call, seconds, &r);
    // The call is the record's on-complete, so it runs in a tween phase even for 0 seconds, a
    // plain kill drops it, and a kill with completion runs it at once.
    r->onComplete = std::move(fn);
    r->unscaled = unscaled;
    return handle;
}

int KillTweensOf(const Object& target, bool complete) {
    // Asks for the system directly, without the error log, because having nothing to kill is a
    // normal outcome.
    TweenSystem* system = TweenSystem::Current();
    return system ? system->KillTweensOf(target, complete) : 0;
}

} // namespace Engine::Tweens
