/*
 * Moves named clips through time and applies their tracks at the time reached. Play marks one
 * state as playing, rewinds the others and samples at once; Update then feeds the frame time to
 * Advance, which wraps or ends the clip, samples it and raises onFinished. Track setters and
 * finish handlers are outside code that may call back into the player while it is walking its
 * states. The walk therefore goes by index, and states started during it are flagged so that they
 * wait for the next one.
 */
#include "engine/animation/ClipPlayer.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void ClipState::Time(float seconds) { time_ = std::clamp(seconds, 0.0f, clip_.Length()); }

float ClipState::NormalizedTime() const { return clip_.Length() > 0.0f ? time_ / clip_.Length() : 0.0f; }

// A value of 0.25 on a 2 second clip sets 0.5 seconds; values outside 0..1 end up at the nearer
// end through Time's clamp.
void ClipState::NormalizedTime(float normalized) { Time(normalized * clip_.Length()); }

ClipState& ClipPlayer::AddClip(AnimationClip clip) {
    for (auto& state : states_) {
        if (state->Name() == clip.Name()) {
            // The state object stays and only its clip is swapped, so references handed out
            // earlier remain valid and speed and playing flag carry over. The time is cut to the
            // new length: 0.8 seconds into the old clip becomes 0.5 if the new one lasts 0.5.
            state->clip_ = std::move(clip);
            state->time_ = std::min(state->time_, state->clip_.Length());
            return *state;
        }
    }
    if (states_.empty()) defaultClip_ = clip.Name();
    states_.push_back(std::make_unique<ClipState>(std::move(clip)));
    return *states_.back();
}

ClipState* ClipPlayer::State(std::string_view name) const {
    for (const auto& state : states_) {
        if (state->Name() == name) return state.get();
    }
    return nullptr;
}

void ClipPlayer::Clip(std::string_view name) {
    if (!State(name)) {
        Log::Warning(fmt::format("ClipPlayer on '{}': no clip '{}' to make the default", gameObject().Name(), name),
                     LogCategory::Engine);
        return;
    }
    defaultClip_ = std::string(name);
}

bool ClipPlayer::Play() { return Play(defaultClip_); }

bool ClipPlayer::Play(std::string_view name) {
    ClipState* target = State(name);
    if (!target) {
        Log::Warning(fmt::format("ClipPlayer on '{}': no clip '{}' to play", gameObject().Name(), name),
                     LogCategory::Engine);
        return false;
    }
    // The others are rewound without being sampled, so what they last wrote stays. The target
    // keeps its own time: playing a clip that is already under way does not restart it.
    for (auto& state : states_) {
        if (state.get() != target && state->playing_) {
            state->playing_ = false;
            state->time_ = 0.0f;
        }
    }
    target->playing_ = true;
    // A clip chained from onFinished starts moving with the next frame, like any other.
    target->startedInAdvance_ = advancing_;
    SampleGuarded(*target, target->time_);
    return true;
}

bool ClipPlayer::PlayBackwards(std::string_view name) {
    ClipState* target = State(name);
    if (!target) return Play(name); // logs
    // Speed 2 becomes -2, -2 stays and 0 becomes -1. The sign remains on the state afterwards, so
    // a later plain Play of this clip also runs backwards until Speed is set again.
    target->speed_ = target->speed_ == 0.0f ? -1.0f : -std::fabs(target->speed_);
    // With a negative speed, a clip standing at 0 would count as finished in the next Advance,
    // hence the jump to its end.
    if (target->time_ <= 0.0f) target->time_ = target->Length();
    return Play(name);
}

void ClipPlayer::Stop() {
    for (auto& state : states_) {
        state->playing_ = false;
        state->time_ = 0.0f;
    }
}

void ClipPlayer::Stop(std::string_view name) {
    if (ClipState* state = State(name)) {
        state->playing_ = false;
        state->time_ = 0.0f;
    }
}

void ClipPlayer::Sample() {
    // Walked by index because a track setter may add a clip, and growth of the vector would
    // invalidate a range loop's iterators.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i]->playing_) SampleGuarded(*states_[i], states_[i]->time_);
    }
}

bool ClipPlayer::IsPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->playing_; });
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    const ClipState* state = State(name);
    return state && state->playing_;
}

void ClipPlayer::Start() {
    if (playAutomatically && !defaultClip_.empty()) Play();
}

void ClipPlayer::Update() { Advance(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void ClipPlayer::SampleGuarded(const ClipState& state, float time) {
    Guarded(fmt::format("clip '{}'", state.Name()), [&] { state.clip_.Sample(time); });
}

void ClipPlayer::Advance(float deltaSeconds) {
    // A negative delta counts as 0, so direction comes from the clip's speed alone.
    const float dt = std::max(0.0f, deltaSeconds);
    // Cleared before the walk, so a clip started from a callback of the previous Advance moves in
    // this one.
    for (auto& state : states_) state->startedInAdvance_ = false;
    advancing_ = true;
    // Index walk: an onFinished handler may add clips or play another one.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        ClipState& s = *states_[i];
        if (!s.playing_ || s.startedInAdvance_) continue;
        const float length = s.Length();
        s.time_ += dt * s.speed_;
        if (s.WrapMode() == ClipWrapMode::Loop) {
            if (length > 0.0f) {
                // fmod keeps the sign of the time, so a backward loop needs the length added: with
                // length 2, a time of 2.5 wraps to 0.5, and -0.5 stays -0.5 and then becomes 1.5.
                s.time_ = std::fmod(s.time_, length);
                if (s.time_ < 0.0f) s.time_ += length;
            } else {
                s.time_ = 0.0f;
            }
            SampleGuarded(s, s.time_);
            continue;
        }
        // The end depends on the direction: a backward clip standing at its full length has not
        // finished, and a clip with speed 0 never does.
        const bool endForwards = s.speed_ > 0.0f && s.time_ >= length;
        const bool endBackwards = s.speed_ < 0.0f && s.time_ <= 0.0f;
        if (!endForwards && !endBackwards) {
            SampleGuarded(s, s.time_);
            continue;
        }
        // The last sample lands exactly on the end the clip was heading for.
        SampleGuarded(s, endForwards ? length : 0.0f);
        // The state is reset before the handlers run, so that one of them can play the same clip
        // again without having its restart undone here. The name is copied because a handler may
        // replace the clip that owns it.
        s.playing_ = false;
        s.time_ = 0.0f;
        const std::string name = s.Name();
        onFinished.InvokeGuarded("ClipPlayer.onFinished", name);
    }
    advancing_ = false;
}

} // namespace Engine
