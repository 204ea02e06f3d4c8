/*
 * Renders the current piece as mono samples while the previous one fades out under it.
 * MusicPerformance splits the output at bar and note boundaries, so notes start on their own
 * sample whatever the buffer size. MusicPlayer keeps both performances behind one mutex, shared by
 * the control calls and by Render on the device's thread.
 */
#include "engine/audio/MusicPlayer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

MusicPerformance::MusicPerformance(MusicPiecePtr piece, int sampleRate)
    : composer_(piece), synth_(*piece, sampleRate), sampleRate_(sampleRate),
      barSamples_(piece->BarSeconds() * sampleRate) {
    // Enough for the busiest bar a score can hold, so the device's thread never grows it.
    std::size_t most = 0;
    for (const Section& section : piece->sections) most = std::max(most, section.parts.size());
    // 16 steps, each at most a three-note triad: four parts need room for 192 notes.
    bar_.notes.reserve(most * 16 * 3);
}

void MusicPerformance::Render(float* out, std::size_t frames) {
    while (frames > 0) {
        if (position_ >= nextBar_) {
            composer_.NextBar(bar_);
            barStart_ = nextBar_;
            // Rounded from the bar count, not added up, so errors do not pile up: at 88200.4
            // samples a bar, the fifth ends at 441002, not 441000.
            nextBar_ = static_cast<std::int64_t>(std::llround(static_cast<double>(++bars_) * barSamples_));
            nextNote_ = 0;
        }
        auto noteAt = [&](std::size_t i) -> std::int64_t {
            return barStart_ + std::llround(bar_.notes[i].start * sampleRate_);
        };
        while (nextNote_ < bar_.notes.size() && noteAt(nextNote_) <= position_) synth_.Start(bar_.notes[nextNote_++]);
        std::int64_t until = nextBar_;
        if (nextNote_ < bar_.notes.size()) until = std::min(until, noteAt(nextNote_));
        const auto n = static_cast<std::size_t>(std::min(until - position_, static_cast<std::int64_t>(frames)));
        synth_.Render(out, n);
        out += n;
        frames -= n;
        position_ += static_cast<std::int64_t>(n);
    }
}

MusicPlayer::MusicPlayer(int sampleRate) : sampleRate_(sampleRate) {}

void MusicPlayer::Play(MusicPiecePtr piece) {
    // Made and freed outside the lock: the device's thread waits for nothing but a swap.
    std::unique_ptr<MusicPerformance> next = piece ? std::make_unique<MusicPerformance>(piece, sampleRate_) : nullptr;
    std::unique_ptr<MusicPerformance> gone;
    {
        std::lock_guard lock(mutex_);
        // A piece still fading from an earlier call is cut off here. With a null `piece` nothing
        // takes over and the old one fades to silence.
        gone = std::move(fading_);
        fading_ = std::move(current_);
        current_ = std::move(next);
        fadeLeft_ = std::llround(kFadeSeconds * sampleRate_);
    }
}

void MusicPlayer::Cue(std::string_view section) {
    std::lock_guard lock(mutex_);
    if (current_) current_->Cue(section);
}

void MusicPlayer::Gain(float gain) {
    std::lock_guard lock(mutex_);
    // std::clamp lets NaN through, and it would then stick in gainNow_ and spoil the samples.
    gain_ = std::isnan(gain) ? gain_ : std::clamp(gain, 0.0f, 1.0f);
}

void MusicPlayer::Hold(bool held) {
    std::lock_guard lock(mutex_);
    held_ = held;
}

void MusicPlayer::Render(float* out, std::size_t frames) {
    std::fill(out, out + frames, 0.0f);
    std::lock_guard lock(mutex_);
    // The buffer is already silent; position, fade and glide stay put, so the music resumes where
    // it stopped.
    if (held_) return;
    if (current_) current_->Render(out, frames);
    if (fading_ && fadeLeft_ > 0) {
        // The old piece into a scratch of its own, faded, then added.
        constexpr std::size_t kChunk = 256;
        float scratch[kChunk];
        const double fadeSamples = kFadeSeconds * sampleRate_;
        for (std::size_t done = 0; done < frames && fadeLeft_ > 0;) {
            const std::size_t n = std::min(kChunk, frames - done);
            std::fill(scratch, scratch + n, 0.0f);
            fading_->Render(scratch, n);
            for (std::size_t i = 0; i < n; ++i) {
                // A chunk may outrun the fade: with 100 samples left and n = 256, the rest are
                // scaled by 0 and fadeLeft_ ends at -156, which stops the loop.
                const double left =
                    static_cast<double>(std::max<std::int64_t>(0, fadeLeft_ - static_cast<std::int64_t>(i)));
                out[done + i] += scratch[i] * static_cast<float>(left / fadeSamples);
            }
            fadeLeft_ -= static_cast<std::int64_t>(n);
            done += n;
        }
    }
    // A change of volume glides over 10 ms rather than jumping mid-wave.
    const float glide = 1.0f / (0.01f * static_cast<float>(sampleRate_));
    for (std::size_t i = 0; i < frames; ++i) {
        // At 44100 Hz the step is 1/441; min and max land exactly on the target, so the != test
        // settles.
        if (gainNow_ != gain_)
            gainNow_ = gainNow_ < gain_ ? std::min(gain_, gainNow_ + glide) : std::max(gain_, gainNow_ - glide);
        out[i] = std::clamp(out[i] * gainNow_, -1.0f, 1.0f);
    }
}

} // namespace Engine
