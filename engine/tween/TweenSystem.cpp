#include "engine/tween/TweenSystem.h"

#include "engine/core/FloatMath.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

// Live systems, newest last. Handles find their system here by serial, so a handle that
// outlives its system (or its world) reads inactive instead of dangling.
std::vector<TweenSystem*>& Systems() {
    static std::vector<TweenSystem*> systems;
    return systems;
}
std::uint32_t gNextSerial = 1;

// Frame lengths are floats summed in doubles; the tolerance keeps a 1 s tween at 60
// frames per second from missing its end by a rounding error and running a frame long.
constexpr double kEpsilon = 1e-6;

// Offset of a punch at eased progress `u`: `segments` legs that alternate out along the
// punch and back past the rest value, each smaller than the one before, the last one
// ending at rest. Each leg is eased in and out, so the swing turns smoothly.
Vec4 PunchOffset(const TweenRecord& r, float u) {
    const float duration = r.duration;
    const int segments = std::max(2, static_cast<int>(static_cast<float>(std::max(r.vibrato, 0)) * duration));
    const float scaled = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(segments);
    const int leg = std::min(static_cast<int>(scaled), segments - 1);
    const float s = scaled - static_cast<float>(leg);
    auto waypoint = [&](int i) -> Vec4 {
        // Waypoint i is where leg i - 1 ends; 0 is the rest value.
        if (i <= 0 || i >= segments) return Vec4{0.0f};
        const int legIndex = i - 1;
        const float decay = static_cast<float>(segments - legIndex) / static_cast<float>(segments);
        return (legIndex % 2 == 0 ? 1.0f : -r.elasticity) * decay * r.to;
    };
    const float smooth = 0.5f - 0.5f * Cos(std::numbers::pi_v<float> * s);
    const Vec4 a = waypoint(leg);
    const Vec4 b = waypoint(leg + 1);
    return a + (b - a) * smooth;
}

Vec4 Sample(const TweenRecord& r, float p) {
    const float e = Evaluate(r.ease, p);
    if (r.kind == TweenKind::Punch) return r.from + PunchOffset(r, e);
    return r.from + (r.to - r.from) * e;
}

// The value a finished tween rests on: the end, or the start after an even number of
// yoyo plays; a punch always returns to where it began.
Vec4 FinalValue(const TweenRecord& r) {
    if (r.kind == TweenKind::Punch) return r.from;
    if (r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0) return r.from;
    return r.to;
}

} // namespace

// --- registry ----------------------------------------------------------------------------

TweenSystem::TweenSystem(World& world) : world_(world), serial_(gNextSerial++) {
    slots_.reserve(128);
    free_.reserve(128);
    active_.reserve(128);
    Systems().push_back(this);
    world_.AddSystem(this);
}

TweenSystem::~TweenSystem() {
    world_.RemoveSystem(this);
    std::erase(Systems(), this);
}

TweenSystem* TweenSystem::Current() { return World::HasCurrent() ? Of(World::Current()) : nullptr; }

TweenSystem* TweenSystem::Of(const World& world) {
    auto& systems = Systems();
    for (auto it = systems.rbegin(); it != systems.rend(); ++it) {
        if (&(*it)->world_ == &world) return *it;
    }
    return nullptr;
}

TweenSystem* TweenSystem::FromSerialInternal(std::uint32_t serial) {
    if (serial == 0) return nullptr;
    for (TweenSystem* system : Systems()) {
        if (system->serial_ == serial) return system;
    }
    return nullptr;
}

// --- records -------------------------------------------------------------------------------

TweenHandle TweenSystem::CreateInternal(TweenKind kind, float duration, TweenRecord** record) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<TweenRecord>());
    }
    TweenRecord& r = *slots_[slot];
    r.state = TweenState::Running;
    r.kind = kind;
    r.duration = duration > 0.0f ? duration : 0.0f; // also turns NaN into 0
    r.createdFrame = world_.GetClock().frameCount;
    active_.push_back(slot);
    if (record) *record = &r;
    return TweenHandle(serial_, slot, r.generation);
}

TweenRecord* TweenSystem::RecordInternal(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= slots_.size()) return nullptr;
    TweenRecord& r = *slots_[slot];
    return r.generation == generation && r.state != TweenState::Free ? &r : nullptr;
}

void TweenSystem::Release(std::uint32_t slot) {
    TweenRecord& r = *slots_[slot];
    for (const TweenChild& child : r.children) Release(child.slot);
    // Reset everything but keep the children list's storage for the next sequence.
    std::vector<TweenChild> children = std::move(r.children);
    children.clear();
    const std::uint32_t generation = r.generation + 1 == 0 ? 1 : r.generation + 1;
    r = TweenRecord{};
    r.generation = generation;
    r.children = std::move(children);
    free_.push_back(slot);
}

void TweenSystem::Compact() {
    needsCompact_ = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::uint32_t slot = active_[i];
        TweenRecord& r = *slots_[slot];
        // Parts of sequences left the list when adopted; records released a moment ago
        // with their sequence are free already.
        if (r.state == TweenState::Free || r.parent != kNoTweenSlot) continue;
        if (r.state == TweenState::Done) {
            Release(slot);
            continue;
        }
        active_[kept++] = slot;
    }
    active_.resize(kept);
}

TweenRecord& TweenSystem::Root(TweenRecord& record) {
    TweenRecord* r = &record;
    while (r->parent != kNoTweenSlot) r = slots_[r->parent].get();
    return *r;
}

bool TweenSystem::LinkLost(const TweenRecord& record) const {
    if (record.linked && !record.link.IsPresent()) return true;
    for (const TweenChild& child : record.children) {
        if (LinkLost(*slots_[child.slot])) return true;
    }
    return false;
}

bool TweenSystem::LinksTo(const TweenRecord& record, const Object* target) const {
    if (record.linked && record.link.Get() == target) return true;
    for (const TweenChild& child : record.children) {
        if (LinksTo(*slots_[child.slot], target)) return true;
    }
    return false;
}

bool TweenSystem::IsActiveInternal(const TweenRecord& record) const {
    const TweenRecord* r = &record;
    for (;;) {
        if (r->state != TweenState::Running) return false;
        if (r->parent == kNoTweenSlot) break;
        r = slots_[r->parent].get();
    }
    return !LinkLost(*r);
}

int TweenSystem::ActiveCount() const {
    int count = 0;
    for (std::uint32_t slot : active_) {
        const TweenRecord& r = *slots_[slot];
        if (r.parent == kNoTweenSlot && IsActiveInternal(r)) ++count;
    }
    return count;
}

// --- playing ---------------------------------------------------------------------------------

void TweenSystem::OnTweens() {
    const Clock& clock = world_.GetClock();
    ++playing_;
    // Tweens made by callbacks during the walk are appended and start next frame.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord& r = *slots_[active_[i]];
        if (r.state != TweenState::Running || r.parent != kNoTweenSlot) continue;
        if (LinkLost(r)) {
            MarkDone(r);
            continue;
        }
        if (r.createdFrame != clock.frameCount) r.elapsed += r.unscaled ? clock.unscaledDeltaTime : clock.deltaTime;
        const double t = r.elapsed - r.delay;
        if (t + kEpsilon < 0.0) continue;
        Play(r, std::max(t, 0.0));
    }
    --playing_;
    if (needsCompact_ && playing_ == 0) Compact();
}

bool TweenSystem::Play(TweenRecord& r, double t) {
    const std::uint32_t generation = r.generation;
    r.played = t;
    switch (r.kind) {
    case TweenKind::Call:
        if (t + kEpsilon >= r.duration) {
            Finish(r);
            return false;
        }
        return true;
    case TweenKind::Sequence:
        return PlaySequence(r, t);
    case TweenKind::Value:
    case TweenKind::Punch:
        break;
    }
    if (!r.started && !Begin(r)) return false;
    if (t + kEpsilon >= r.PlayLength()) {
        Finish(r);
        return false;
    }
    // Only a zero-length tween has no duration, and it finished above.
    float p = static_cast<float>(t / r.duration);
    if (r.loops != 1) {
        const double loop = std::floor(t / r.duration);
        p = static_cast<float>((t - loop * r.duration) / r.duration);
        if (r.loopType == LoopType::Yoyo && (static_cast<std::int64_t>(loop) & 1) != 0) p = 1.0f - p;
    }
    if (!Write(r, Sample(r, p))) return false;
    CallUpdate(r);
    return Alive(r, generation);
}

bool TweenSystem::PlaySequence(TweenRecord& seq, double t) {
    const std::uint32_t generation = seq.generation;
    seq.started = true;
    // Index walk in start order; the list cannot change once the sequence has started.
    for (std::size_t i = 0; i < seq.children.size(); ++i) {
        const TweenChild child = seq.children[i];
        TweenRecord& part = *slots_[child.slot];
        if (part.state != TweenState::Running) continue;
        const double local = t - child.start - part.delay;
        if (local + kEpsilon < 0.0) continue;
        Play(part, std::max(local, 0.0));
        if (!Alive(seq, generation)) return false;
    }
    if (t + kEpsilon >= seq.duration) {
        Finish(seq);
        return false;
    }
    CallUpdate(seq);
    return Alive(seq, generation);
}

bool TweenSystem::Begin(TweenRecord& r) {
    r.started = true;
    if (!r.get) return true;
    const std::uint32_t generation = r.generation;
    Vec4 value{0.0f};
    if (!Guarded("tween getter", [&] { value = r.get(); })) {
        MarkDone(Root(r));
        return false;
    }
    if (!Alive(r, generation)) return false;
    r.from = value;
    return true;
}

bool TweenSystem::Write(TweenRecord& r, const Vec4& value) {
    if (!r.set) return true;
    if (r.linked && !r.link.IsPresent()) {
        MarkDone(Root(r));
        return false;
    }
    const std::uint32_t generation = r.generation;
    // A setter that throws would throw every frame: the tween is killed after the first.
    if (!Guarded("tween setter", [&] { r.set(value); })) {
        MarkDone(Root(r));
        return false;
    }
    return Alive(r, generation);
}

void TweenSystem::CallUpdate(TweenRecord& r) {
    if (!r.onUpdate) return;
    const std::uint32_t generation = r.generation;
    // Moved out while it runs, so that it may replace itself through OnUpdate.
    std::function<void()> fn = std::move(r.onUpdate);
    r.onUpdate = nullptr;
    Guarded("tween on-update", fn);
    if (r.generation == generation && !r.onUpdate) r.onUpdate = std::move(fn);
}

void TweenSystem::CallComplete(TweenRecord& r) {
    if (!r.onComplete) return;
    std::function<void()> fn = std::move(r.onComplete);
    r.onComplete = nullptr;
    Guarded("tween on-complete", fn);
}

void TweenSystem::Finish(TweenRecord& r) {
    const std::uint32_t generation = r.generation;
    TweenRecord& root = Root(r);
    // A target that is gone is never written, and the callbacks that may reach it not run.
    if (LinkLost(root)) {
        MarkDone(root);
        return;
    }
    switch (r.kind) {
    case TweenKind::Value:
    case TweenKind::Punch:
        if (!r.started && !Begin(r)) return;
        if (!Write(r, FinalValue(r))) return;
        CallUpdate(r);
        break;
    case TweenKind::Sequence:
        // As if time ran out: the parts not yet done finish in time order, callbacks included.
        r.started = true;
        for (std::size_t i = 0; i < r.children.size() && Alive(r, generation); ++i) {
            TweenRecord& part = *slots_[r.children[i].slot];
            if (part.state == TweenState::Running) Finish(part);
        }
        if (Alive(r, generation)) CallUpdate(r);
        break;
    case TweenKind::Call:
        break;
    }
    if (!Alive(r, generation)) return;
    if (std::isfinite(r.PlayLength())) r.played = r.PlayLength();
    MarkDone(r);
    CallComplete(r);
}

void TweenSystem::MarkDone(TweenRecord& r) {
    if (r.state != TweenState::Running) return;
    r.state = TweenState::Done;
    for (const TweenChild& child : r.children) MarkDone(*slots_[child.slot]);
    if (r.parent == kNoTweenSlot) needsCompact_ = true;
}

// --- killing -----------------------------------------------------------------------------------

void TweenSystem::KillInternal(TweenRecord& r, bool complete) {
    if (r.state != TweenState::Running) return;
    if (r.parent != kNoTweenSlot) {
        Log::Warning("A tween inside a sequence cannot be killed on its own; kill the sequence", LogCategory::Engine);
        return;
    }
    if (complete) {
        Finish(r);
    } else {
        MarkDone(r);
    }
}

int TweenSystem::KillTweensOf(const Object& target, bool complete) {
    int killed = 0;
    // Bounded by the count at the start: an on-complete that starts a new tween on the
    // same target (a pulse restarting itself) must not keep the walk going for ever.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord& r = *slots_[active_[i]];
        if (r.state != TweenState::Running || r.parent != kNoTweenSlot || !LinksTo(r, &target)) continue;
        ++killed;
        KillInternal(r, complete);
    }
    return killed;
}

int TweenSystem::KillAll(bool complete) {
    int killed = 0;
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord& r = *slots_[active_[i]];
        if (r.state != TweenState::Running || r.parent != kNoTweenSlot) continue;
        ++killed;
        KillInternal(r, complete);
    }
    return killed;
}

// --- sequences ---------------------------------------------------------------------------------

bool TweenSystem::AdoptInternal(const TweenHandle& sequence, const TweenHandle& childHandle, double atTime) {
    TweenRecord* seqRecord = RecordInternal(sequence.SlotInternal(), sequence.GenerationInternal());
    if (!seqRecord || seqRecord->kind != TweenKind::Sequence) {
        Log::Error("Tween not added: the handle is not a live sequence", LogCategory::Engine);
        return false;
    }
    TweenRecord& seq = *seqRecord;
    TweenSystem* childSystem = nullptr;
    TweenRecord* child = childHandle.ResolveInternal(&childSystem);
    const char* refusal = nullptr;
    if (seq.state != TweenState::Running) {
        refusal = "the sequence has already ended";
    } else if (seq.started) {
        refusal = "the sequence has already started playing";
    } else if (!child || childSystem != this) {
        refusal = "the tween is not a live tween of this world";
    } else if (child->state != TweenState::Running) {
        refusal = "the tween has already ended";
    } else if (child->parent != kNoTweenSlot) {
        refusal = "the tween is already in a sequence";
    } else if (child->started) {
        refusal = "the tween has already started playing";
    } else {
        for (const TweenRecord* r = &seq;; r = slots_[r->parent].get()) {
            if (r == child) {
                refusal = "a sequence cannot contain itself";
                break;
            }
            if (r->parent == kNoTweenSlot) break;
        }
    }
    if (refusal) {
        Log::Error(fmt::format("Tween not added to the sequence: {}", refusal), LogCategory::Engine);
        return false;
    }
    if (child->loops < 0) {
        Log::Error("A tween with endless loops cannot be part of a sequence; it plays once", LogCategory::Engine);
        child->loops = 1;
    }
    const double start = std::max(atTime, 0.0);
    child->parent = sequence.SlotInternal();
    const auto at = std::upper_bound(seq.children.begin(), seq.children.end(), start,
                                     [](double s, const TweenChild& c) { return s < c.start; });
    seq.children.insert(at, TweenChild{childHandle.SlotInternal(), start});
    seq.joinPoint = start;
    const double end = start + child->delay + child->PlayLength();
    seq.duration = static_cast<float>(std::max(static_cast<double>(seq.duration), end));
    needsCompact_ = true;
    return true;
}

} // namespace Engine
