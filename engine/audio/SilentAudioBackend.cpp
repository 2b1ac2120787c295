/*
 * Simulates playback with a countdown per voice slot instead of a device. Start counts the
 * request, then fills a slot with the clip's duration, and Update subtracts elapsed time until the
 * voice ends or loops. Calls that take an id go through Find, which rejects ended voices and
 * reused slots. Slots keep a plain pointer to their clip, so ReleaseClip has to deactivate them
 * before the clip is freed.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// An unknown name reads as 0 without adding an entry. The transparent comparator allows the lookup
// without building a string.
int CountOf(const std::map<std::string, int, std::less<>>& counts, std::string_view name) {
    auto it = counts.find(name);
    return it == counts.end() ? 0 : it->second;
}

void Increment(std::map<std::string, int, std::less<>>& counts, const std::string& name) {
    auto it = counts.find(name);
    if (it == counts.end()) it = counts.emplace(name, 0).first;
    ++it->second;
}

}  // namespace

// Picks the first inactive slot, else the one-shot with the lowest start order. Main voices are
// not taken, so the result is -1 when they fill all slots.
int SilentAudioBackend::FreeSlot() const {
    int oldestOneShot = -1;
    for (int i = 0; i < kAudioVoiceCount; ++i) {
        const Voice& v = voices_[size_t(i)];
        if (!v.active) return i;
        if (v.kind == VoiceKind::OneShot &&
            (oldestOneShot < 0 || v.startOrder < voices_[size_t(oldestOneShot)].startOrder))
            oldestOneShot = i;
    }
    return oldestOneShot;  // the mixer backend steals the same voice
}

VoiceId SilentAudioBackend::Start(const AudioClip& clip, float volume, bool loop, VoiceKind kind) {
    if (kind == VoiceKind::OneShot) {
        Increment(playOnceCounts_, clip.name());
        ++totalPlayOnce_;
    } else {
        Increment(playCounts_, clip.name());
    }
    if (clip.IsEmpty()) return {};
    int slot = FreeSlot();
    if (slot < 0) return {};
    Voice& v = voices_[size_t(slot)];
    uint32_t generation = NextGeneration();
    // Overwrites the whole slot, so the id of a voice that was playing here stops matching through
    // its generation.
    v = Voice{&clip, volume, clip.duration(), nextStartOrder_++, generation, true, loop, false, kind};
    return {slot, generation};
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId id) const {
    if (id.slot < 0 || id.slot >= kAudioVoiceCount) return nullptr;
    const Voice& v = voices_[size_t(id.slot)];
    return v.active && v.generation == id.generation ? &v : nullptr;
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = volume;
}

void SilentAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (Voice* v = Find(voice)) v->paused = paused;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) v->active = false;
}

void SilentAudioBackend::Update(float realSeconds) {
    for (Voice& v : voices_) {
        // A paused voice keeps its remaining time and goes on from there when resumed.
        if (!v.active || v.paused) continue;
        v.remaining -= realSeconds;
        if (v.remaining > 0) continue;
        if (v.loop) {
            // The overshoot carries into the next pass, so loops stay in time over long frames. A
            // 0.5 s clip with 0.2 s left and a 0.8 s step goes to -0.6, then -0.1, then 0.4.
            double length = v.clip->duration();
            while (v.remaining <= 0) v.remaining += length;
        } else {
            v.active = false;
        }
    }
}

void SilentAudioBackend::ReleaseClip(const AudioClip& clip) {
    for (Voice& v : voices_)
        if (v.clip == &clip) v.active = false;
}

int SilentAudioBackend::PlayOnceCount(std::string_view clipName) const { return CountOf(playOnceCounts_, clipName); }

int SilentAudioBackend::PlayCount(std::string_view clipName) const { return CountOf(playCounts_, clipName); }

// Clears the counters only; voices go on playing.
void SilentAudioBackend::ResetCounts() {
    playOnceCounts_.clear();
    playCounts_.clear();
    totalPlayOnce_ = 0;
}

// Paused voices are included, since pausing leaves them active.
int SilentAudioBackend::ActiveVoiceCount() const {
    int n = 0;
    for (const Voice& v : voices_) n += v.active ? 1 : 0;
    return n;
}

// `active` is tested before the clip is read, because an inactive slot may hold a null pointer or
// one to a freed clip.
std::vector<float> SilentAudioBackend::VolumesOf(std::string_view clipName) const {
    std::vector<const Voice*> found;
    for (const Voice& v : voices_)
        if (v.active && v.clip->name() == clipName) found.push_back(&v);
    // Slot order is not start order: once slot 0 ends and is reused, it holds a newer voice than
    // slot 1.
    std::sort(found.begin(), found.end(), [](const Voice* a, const Voice* b) { return a->startOrder < b->startOrder; });
    std::vector<float> out;
    for (const Voice* v : found) out.push_back(v->volume);
    return out;
}

float SilentAudioBackend::VolumeOf(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : -1.0f;
}

}  // namespace engine
