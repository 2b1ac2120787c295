// One pooled tween or sequence as the manager keeps it. Internal to the tween module: game
// code uses the Tween and TweenSequence handles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/TweenValue.h"

namespace engine {

constexpr uint32_t kNoTween = UINT32_MAX;

// A tween or a callback placed on a sequence's timeline.
struct SequenceItem {
    double at = 0;              // seconds from the sequence's start (after its delay)
    double span = 0;            // the child's delay plus all its loops; 0 for a callback
    uint32_t child = kNoTween;  // pool index of the owned child, or kNoTween for a callback
    TweenCallback callback;
};

struct TweenSlot {
    // Room for the largest ValueTweenDriver (a Quat one) with inline getter and setter.
    static constexpr size_t kDriverCapacity = 256;
    enum class IdKind : uint8_t { None, Number, Text };

    uint64_t serial = 0;         // 0 while the slot is free
    uint32_t index = kNoTween;   // own position in the pool
    uint32_t epoch = 0;          // bumped by kill, restart and complete: a running step stops
    uint32_t parent = kNoTween;  // the owning sequence, if nested
    uint32_t activeIndex = kNoTween;
    bool alive = false;
    bool isSequence = false;
    bool paused = false;
    bool begun = false;    // start values read (once for the tween's life)
    bool started = false;  // OnStart fired for the current run
    bool completed = false;
    bool hasTarget = false;
    TweenUpdate update = TweenUpdate::Scaled;
    LoopType loopType = LoopType::Restart;
    EaseFunction ease = Ease::OutQuad;

    double delay = 0;
    double duration = 0;  // one loop; for a sequence, the length of its timeline
    double position = 0;  // seconds since the clock started, delay included
    int loops = 1;        // -1: endless
    int curLoop = 0;
    int completedLoops = 0;
    uint64_t clockFrame = 0;      // frame in which the clock started (not advanced in it)
    uint64_t clockFixedStep = 0;  // first fixed step that advances it

    IdKind idKind = IdKind::None;
    int64_t idNumber = 0;
    std::string idText;
    Ref<const Object> target;

    TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;

    TweenDriver* driver = nullptr;
    alignas(std::max_align_t) unsigned char driverStorage[kDriverCapacity];

    std::vector<SequenceItem> items;  // sorted by start time, insertion order among equals
    double lastItemAt = 0;            // where Join puts the next item
    double timelinePos = -1;          // position on the timeline; -1 before the first step
};

}  // namespace engine
