/*
 * Turns the round's remaining seconds into pulses. BombPulse advances its own phase at a rate set
 * by the seconds and feeds the beat into the glow and the halo's size and opacity; ClockAlarm
 * restarts its beat when the second changes during the alarm. Both share one falling curve and
 * step by unscaled frame time.
 */
#include "content/look/Urgency.h"

#include "content/GameAssets.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "match/manager/GameManager.h"

#include <algorithm>
#include <cmath>

namespace Content {

namespace {

int SecondsLeft() {
    const GameAssets& assets = GameAssets::Get();
    return assets.remainingSeconds ? assets.remainingSeconds->Value() : 0;
}

// 1 at the start of a beat falling to 0, sharp attack and soft fall.
float Beat(float phase) { return std::pow(1.0f - phase, 3.0f); }

} // namespace

// With 5 seconds left calm is 0.5, giving 1 + 5 * 0.5 = 3.5 beats a second; the clamp holds the
// rate between 1 and 6.
float BombPulseRate(int seconds) {
    const float calm = std::clamp(static_cast<float>(seconds) / BombPulse::kCalmSeconds, 0.0f, 1.0f);
    return 1.0f + (BombPulse::kFastestRate - 1.0f) * (1.0f - calm);
}

void BombPulse::LateUpdate() {
    // The phase is accumulated, so a new rate changes the speed of the beat without making it
    // jump.
    _phase = std::fmod(_phase + BombPulseRate(SecondsLeft()) * Engine::Time::UnscaledDeltaTime(), 1.0f);
    const float beat = Beat(_phase);
    const float heat = 1.0f - std::clamp(static_cast<float>(SecondsLeft()) / kCalmSeconds, 0.0f, 1.0f);
    if (shell) {
        if (auto material = shell->material())
            material->Emission({(0.15f + 0.75f * heat) * beat, (0.03f + 0.1f * heat) * beat, 0.01f, 1.0f});
    }
    if (halo) {
        halo->transform().LocalScale(Engine::Vec3{haloScale * (1.0f + 0.35f * beat + 0.15f * heat)});
        if (auto material = halo->material()) {
            Engine::Rgba c = material->Color();
            c.a = (0.06f + 0.1f * heat) + (0.1f + 0.22f * heat) * beat;
            material->Color(c);
        }
    }
}

void ClockAlarm::LateUpdate() {
    if (!value) return;
    // Keep the label's colour before the first write below, or the alarm's red could be taken for
    // the calm one.
    if (!_captured) {
        _calm = value->Color();
        _captured = true;
    }
    const int seconds = SecondsLeft();
    const bool alarm = Tumbledome::GameManager::IsPlaying() && seconds <= kAlarmSeconds;
    // The clock's own fade (shown, hidden) lives in the alpha: only the colour is ours.
    const float alpha = value->Color().a;
    const Engine::Rgba colour = alarm ? kAlarm : _calm;
    value->Color({colour.r, colour.g, colour.b, alpha});
    if (plate) plate->Enabled(alarm);
    if (alarm && seconds != _lastSeconds) _sinceBeat = 0.0f;
    _lastSeconds = seconds;
    _sinceBeat += Engine::Time::UnscaledDeltaTime();
    _alarming = alarm;
    if (beat) {
        // Half way through the 0.6 s the curve is at 0.125, a scale of 1.0375; from 0.6 s on the
        // scale rests at 1.
        const float swell = alarm ? 0.3f * Beat(std::min(1.0f, _sinceBeat / 0.6f)) : 0.0f;
        beat->transform().LocalScale(Engine::Vec3{1.0f + swell});
    }
}

} // namespace Content
