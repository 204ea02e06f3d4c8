#pragma once
// The clip player component: holds named clips (AnimationClip) and plays one at a time,
// forwards or backwards at a speed, sampling it every Update.
//
//   auto& anim = panel.AddComponent<ClipPlayer>();
//   anim.AddClip(std::move(showClip));           // the first clip added is the default clip
//   anim.Play("Show");                            // stops any other clip
//   anim.PlayBackwards("Show");                   // from its end back to 0
//   co_await WaitUntil{[&anim] { return !anim.IsPlaying(); }};
//
// Playing starts from the clip's current time and samples it at once. A clip that plays
// once samples its exact end (or its start, backwards), stops, rewinds to time 0 and raises
// onFinished; a looping clip plays until stopped. Stop rewinds without sampling.
#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The playback state of one clip of a player.
class ClipState {
public:
    explicit ClipState(AnimationClip clip) : clip_(std::move(clip)) {}

    const std::string& Name() const { return clip_.Name(); }
    const AnimationClip& Clip() const { return clip_; }
    float Length() const { return clip_.Length(); }
    ClipWrapMode WrapMode() const { return clip_.WrapMode(); }
    void WrapMode(ClipWrapMode wrap) { clip_.WrapMode(wrap); }

    /// Playback speed: 1 forwards, negative backwards, 0 holds.
    float Speed() const { return speed_; }
    void Speed(float speed) { speed_ = speed; }
    /// Seconds into the clip (0..length).
    float Time() const { return time_; }
    void Time(float seconds);
    /// Time over length (0..1); 0 for a clip of length 0.
    float NormalizedTime() const;
    void NormalizedTime(float normalized);
    bool Playing() const { return playing_; }

private:
    friend class ClipPlayer;
    AnimationClip clip_;
    float speed_ = 1.0f;
    float time_ = 0.0f;
    bool playing_ = false;
    bool startedInAdvance_ = false; ///< played from a callback of the running Advance
};

class ClipPlayer : public Component {
public:
    /// Adds a clip, replacing one of the same name; the first clip added becomes the
    /// default clip. Returns its state (valid as long as the player).
    ClipState& AddClip(AnimationClip clip);
    bool HasClip(std::string_view name) const { return State(name) != nullptr; }
    /// The state of a clip, or null.
    ClipState* State(std::string_view name) const;

    /// The default clip's name (what Play() plays); empty when there is none.
    const std::string& Clip() const { return defaultClip_; }
    /// Makes a clip the default one; unknown names are logged and ignored.
    void Clip(std::string_view name);

    /// Plays the default clip / a clip, stopping every other one. False (logged) when the
    /// clip does not exist.
    bool Play();
    bool Play(std::string_view name);
    /// Plays a clip backwards: its speed becomes negative (-1 when it was 0) and, when it
    /// stands at its start, it starts from its end.
    bool PlayBackwards(std::string_view name);
    /// Stops every clip / one clip and rewinds it to 0 (the pose stays as last sampled).
    void Stop();
    void Stop(std::string_view name);
    /// Applies every playing clip at its current time.
    void Sample();

    /// Whether any clip / this clip is playing.
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    /// Plays the default clip when the component starts.
    bool playAutomatically = false;
    /// Advance on real time instead of the scaled game clock.
    bool useUnscaledTime = false;
    /// Raised with the clip's name when a clip that plays once reaches its end.
    CallbackList<const std::string&> onFinished;

    /// Advances playing clips by `deltaSeconds` (Update does it with the frame time).
    void Advance(float deltaSeconds);
    void Update() override;

protected:
    void Start() override;

private:
    void SampleGuarded(const ClipState& state, float time);

    std::vector<std::unique_ptr<ClipState>> states_;
    std::string defaultClip_;
    bool advancing_ = false;
};

} // namespace Engine
