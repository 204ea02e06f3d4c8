#pragma once
// A clip for the ClipPlayer: a named length of time and tracks of keyframes, each bound
// to a setter (a canvas group's alpha, a transform's scale, a label's text...).
//
//   AnimationClip clip("StartSequence", 3.0f);
//   clip.AddFloatTrack(ClipBind::Alpha(group), {{0.0f, 0.0f}, {0.2f, 1.0f}, {2.8f, 1.0f}, {3.0f, 0.0f}});
//   clip.AddTextTrack(ClipBind::Text(label), {{0.0f, "3"}, {1.0f, "2"}, {2.0f, "1"}, {2.8f, "GO!"}});
//   clip.AddVec3Track(ClipBind::LocalScale(badge), {{0.0f, Vec3{0.5f}}, {0.3f, Vec3{1.0f}}});
//
// Sampling at time t: float, Vec3 and colour tracks interpolate linearly between the
// neighbouring keys; text and on/off tracks take the value of the last key at or before t.
// Before the first key and after the last every track holds that key's value.
#include "engine/core/Curve.h"
#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

template <class T>
struct Keyframe {
    float time = 0.0f;
    T value{};
};

enum class ClipWrapMode {
    Once, ///< plays to its end (or start, backwards), samples it exactly and stops
    Loop, ///< wraps around and plays until stopped
};

class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length, ClipWrapMode wrap = ClipWrapMode::Once)
        : name_(std::move(name)), length_(length < 0.0f ? 0.0f : length), wrap_(wrap) {}

    const std::string& Name() const { return name_; }
    /// Seconds at speed 1 (>= 0).
    float Length() const { return length_; }
    ClipWrapMode WrapMode() const { return wrap_; }
    void WrapMode(ClipWrapMode wrap) { wrap_ = wrap; }

    /// Tracks; keys are sorted by time. A track whose setter is empty is ignored.
    void AddFloatTrack(std::function<void(float)> set, std::vector<Keyframe<float>> keys);
    void AddVec3Track(std::function<void(Vec3)> set, std::vector<Keyframe<Vec3>> keys);
    void AddColorTrack(std::function<void(Rgba)> set, std::vector<Keyframe<Rgba>> keys);
    void AddTextTrack(std::function<void(const std::string&)> set, std::vector<Keyframe<std::string>> keys);
    /// On/off values (an object's active flag, a component's enabled flag).
    void AddBoolTrack(std::function<void(bool)> set, std::vector<Keyframe<bool>> keys);

    /// Applies every track's value at `time` seconds, in the order the tracks were added.
    void Sample(float time) const;
    std::size_t TrackCount() const;

private:
    template <class T>
    struct StepTrack {
        std::function<void(const T&)> set;
        std::vector<Keyframe<T>> keys;
    };
    template <class T>
    struct LinearTrack {
        std::function<void(T)> set;
        std::vector<Keyframe<T>> keys;
    };
    struct FloatTrack {
        std::function<void(float)> set;
        Curve curve;
    };
    /// Which list and index a track is, so sampling keeps the order of adding.
    struct TrackRef {
        enum Kind { Float, Vector, Colour, Text, Flag } kind;
        std::size_t index;
    };

    std::string name_;
    float length_ = 0.0f;
    ClipWrapMode wrap_ = ClipWrapMode::Once;
    std::vector<FloatTrack> floats_;
    std::vector<LinearTrack<Vec3>> vectors_;
    std::vector<LinearTrack<Rgba>> colours_;
    std::vector<StepTrack<std::string>> texts_;
    std::vector<StepTrack<bool>> flags_;
    std::vector<TrackRef> order_;
};

} // namespace Engine
