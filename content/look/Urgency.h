#pragma once
// The last seconds of a round, made impossible to miss: the holder's bomb glows and
// pulses faster as its seconds run out, and the clock turns red and beats in the last
// five, on a dark plate that comes up behind it (a red alone turns a dull olive on sand
// for a colour-blind player; the plate and the light digits stand out by brightness).
// Both read the round clock's remaining seconds and pulse on the real clock (a slow
// motion does not calm them).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class Image;
class MeshRenderer;
class TextLabel;
} // namespace Engine

namespace Content {

/// Pulses a second a bomb beats at with `seconds` left: 1 from kCalmSeconds up, rising to
/// kFastestRate at none.
float BombPulseRate(int seconds);

class BombPulse : public Engine::Component {
public:
    static constexpr int kCalmSeconds = 10;
    static constexpr float kFastestRate = 6.0f;

    Engine::Ref<Engine::MeshRenderer> shell; ///< the bomb's ball: its glow
    Engine::Ref<Engine::MeshRenderer> halo;  ///< a see-through shell round it: swells with each beat
    float haloScale = 0.8f;                  ///< the halo's local scale at rest

    void LateUpdate() override;

private:
    float _phase = 0.0f; ///< 0..1 through the current beat
};

class ClockAlarm : public Engine::Component {
public:
    static constexpr int kAlarmSeconds = 5;
    /// A light red: light enough to carry the text's dark rim, and bright on the plate.
    static constexpr Engine::Rgba kAlarm{1.0f, 0.5f, 0.45f, 1.0f};
    /// The plate behind the digits in the alarm: a near-black red.
    static constexpr Engine::Rgba kPlate{0.14f, 0.02f, 0.02f, 0.9f};

    Engine::Ref<Engine::TextLabel> value;  ///< the time left
    Engine::Ref<Engine::Image> plate;      ///< shown behind it in the alarm
    Engine::Ref<Engine::SceneObject> beat; ///< scaled with each second's beat

    /// Whether the clock shows the alarm now.
    bool Alarming() const { return _alarming; }

    void LateUpdate() override;

private:
    Engine::Rgba _calm{1.0f, 1.0f, 1.0f, 1.0f};
    bool _captured = false;
    bool _alarming = false;
    int _lastSeconds = -1;
    float _sinceBeat = 1.0f;
};

} // namespace Content
