/*
 * Holds keyframe tracks in one list per value type and pushes their values into setters when
 * sampled. The Add methods drop a track without a setter or without keys, and record each accepted
 * one in order_, which Sample walks. The lists only grow, so the stored indices stay valid. Sample
 * keeps no clock: the values depend on the given time alone, so a player may jump or run
 * backwards.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace Engine {

namespace {

template <class T>
void SortKeys(std::vector<Keyframe<T>>& keys) {
    // Stability matters for keys that share a time: they keep the order they were given in, and
    // the later one wins from that time on, which makes a clean jump between two values.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

Vec3 Blend(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
Rgba Blend(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

template <class T>
T Interpolate(const std::vector<Keyframe<T>>& keys, float time) {
    // The two end checks also guarantee that the search below finds a key with another before it.
    // Both rely on keys not being empty, which the Add methods ensure.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& k) { return t < k.time; });
    const auto& b = *next;
    const auto& a = *(next - 1);
    const float span = b.time - a.time;
    // For keys 0.5 at 0 s and 1.0 at 0.3 s, time 0.15 gives a fraction of 0.5 and so the value
    // 0.75.
    return span > 0.0f ? Blend(a.value, b.value, (time - a.time) / span) : b.value;
}

// The last key at or before `time`; the first key before it.
template <class T>
const T& Step(const std::vector<Keyframe<T>>& keys, float time) {
    // With keys at 0, 1 and 2 s, time 1.5 finds the key at 2 s, and the one before it, at 1 s, is
    // returned.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& k) { return t < k.time; });
    return next == keys.begin() ? keys.front().value : (next - 1)->value;
}

} // namespace

void AnimationClip::AddFloatTrack(std::function<void(float)> set, std::vector<Keyframe<float>> keys) {
    if (!set || keys.empty()) return;
    std::vector<CurveKey> curve;
    curve.reserve(keys.size());
    for (const auto& k : keys) curve.push_back({k.time, k.value});
    // Float keys are handed to a Curve, whose Evaluate gives the value, so Interpolate is not used
    // for them.
    floats_.push_back({std::move(set), Curve(std::move(curve))});
    order_.push_back({TrackRef::Float, floats_.size() - 1});
}

void AnimationClip::AddVec3Track(std::function<void(Vec3)> set, std::vector<Keyframe<Vec3>> keys) {
    if (!set || keys.empty()) return;
    SortKeys(keys);
    vectors_.push_back({std::move(set), std::move(keys)});
    order_.push_back({TrackRef::Vector, vectors_.size() - 1});
}

void AnimationClip::AddColorTrack(std::function<void(Rgba)> set, std::vector<Keyframe<Rgba>> keys) {
    if (!set || keys.empty()) return;
    SortKeys(keys);
    colours_.push_back({std::move(set), std::move(keys)});
    order_.push_back({TrackRef::Colour, colours_.size() - 1});
}

void AnimationClip::AddTextTrack(std::function<void(const std::string&)> set, std::vector<Keyframe<std::string>> keys) {
    if (!set || keys.empty()) return;
    SortKeys(keys);
    texts_.push_back({std::move(set), std::move(keys)});
    order_.push_back({TrackRef::Text, texts_.size() - 1});
}

void AnimationClip::AddBoolTrack(std::function<void(bool)> set, std::vector<Keyframe<bool>> keys) {
    // This test has to come before the setter is wrapped below: the wrapping lambda counts as a
    // set function even around an empty one, and calling it would throw.
    if (!set || keys.empty()) return;
    SortKeys(keys);
    flags_.push_back({[set = std::move(set)](const bool& v) { set(v); }, std::move(keys)});
    order_.push_back({TrackRef::Flag, flags_.size() - 1});
}

void AnimationClip::Sample(float time) const {
    // When two tracks drive the same target, the one added last has the final say. Setters are
    // called on each sample, even if the value has not changed.
    for (const TrackRef& ref : order_) {
        switch (ref.kind) {
        case TrackRef::Float: {
            const FloatTrack& t = floats_[ref.index];
            t.set(t.curve.Evaluate(time));
            break;
        }
        case TrackRef::Vector:
            vectors_[ref.index].set(Interpolate(vectors_[ref.index].keys, time));
            break;
        case TrackRef::Colour:
            colours_[ref.index].set(Interpolate(colours_[ref.index].keys, time));
            break;
        case TrackRef::Text:
            texts_[ref.index].set(Step(texts_[ref.index].keys, time));
            break;
        case TrackRef::Flag:
            flags_[ref.index].set(Step(flags_[ref.index].keys, time));
            break;
        }
    }
}

// Dropped tracks are not in order_, so they are not counted.
std::size_t AnimationClip::TrackCount() const { return order_.size(); }

} // namespace Engine
