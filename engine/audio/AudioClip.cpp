/*
 * Measures a clip's samples and encodes them as a WAV file in memory. ToWav appends the header
 * fields and then the samples through the small Put helpers, so the order of those calls is the
 * layout of the file.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
    assert(sampleRate > 0 && "a clip needs a positive sample rate");
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    // The absolute value makes -0.9 count as louder than 0.5; an empty clip gives 0.
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

float AudioClip::Rms() const {
    if (samples_.empty()) return 0.0f;
    // Summed in double, since a float total over many samples would lose the small squares added
    // late.
    double sum = 0.0;
    for (float s : samples_) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

namespace {

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Lowest byte first: 0x01020304 is appended as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
}

// The array type admits only four-character literals plus their terminator, which is not written;
// this is why "fmt " carries a space.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    // Byte by byte: g++ 12 at -O3 misreads a ranged insert into a reserved vector.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

} // namespace

std::vector<std::uint8_t> AudioClip::ToWav() const {
    // WAV is little-endian whatever the host; written byte by byte so that it is.
    const auto dataBytes = static_cast<std::uint32_t>(samples_.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36, plus the
    // samples.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, 1); // mono
    PutU32(out, static_cast<std::uint32_t>(sampleRate_));
    // Bytes per second, at two bytes for each mono sample: a rate of 44100 gives 88200.
    PutU32(out, static_cast<std::uint32_t>(sampleRate_) * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float s : samples_) {
        // Without the clamp, a sample of 1.2 would exceed the 16-bit range; it is written as
        // 32767, and -1 as -32767.
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        const auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        PutU16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

} // namespace Engine
