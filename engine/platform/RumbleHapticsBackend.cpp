/*
 * Turns a pulse into two outputs, a vibration of the browser's page and the rumble of the window's
 * gamepad. Pulse takes strengths and a length from For, then drives both; Stop silences both and
 * also runs on destruction. The pad is looked up anew on each call, so none is remembered here
 * after it is unplugged.
 */
#include "engine/platform/RumbleHapticsBackend.h"

#include "engine/platform/WebPage.h"
#include "engine/platform/Window.h"

#include <SDL.h>
#include <algorithm>

namespace Engine {

namespace {

SDL_GameController* PadOf(const Window& window) {
    auto* pad = static_cast<SDL_GameController*>(window.GameControllerInternal());
    return pad && SDL_GameControllerHasRumble(pad) ? pad : nullptr;
}

// Maps 0..1 onto SDL's 16-bit range, so 0.5 becomes 32767.
Uint16 Motor(float strength) { return static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f); }

} // namespace

RumbleHapticsBackend::~RumbleHapticsBackend() { Stop(); }

RumbleHapticsBackend::Rumble RumbleHapticsBackend::For(HapticPulse strength, float intensity) {
    const float scale = std::clamp(intensity, 0.0f, 1.0f);
    if (strength == HapticPulse::Heavy) return {1.0f * scale, 0.8f * scale, 80};
    return {0.5f * scale, 0.2f * scale, 40};
}

void RumbleHapticsBackend::Pulse(HapticPulse strength, float intensity) {
    // A phone in the browser buzzes through the Vibration API, which has no strength:
    // a lighter setting buzzes shorter (natively this does nothing).
    const Rumble rumble = For(strength, intensity);
    const float scale = std::clamp(intensity, 0.0f, 1.0f);
    // The page gets the length scaled by the intensity, the pad the full one: Heavy at 0.5 buzzes
    // 40 ms here and rumbles 80. A medium pulse at 0.1 is raised from 4 ms to 10.
    WebPage::Vibrate(std::max(10, static_cast<int>(static_cast<float>(rumble.milliseconds) * scale)));
    SDL_GameController* pad = PadOf(window_);
    if (!pad) return;
    SDL_GameControllerRumble(pad, Motor(rumble.low), Motor(rumble.high), rumble.milliseconds);
}

void RumbleHapticsBackend::Stop() {
    WebPage::Vibrate(0);
    if (SDL_GameController* pad = PadOf(window_)) SDL_GameControllerRumble(pad, 0, 0, 0);
}

} // namespace Engine
