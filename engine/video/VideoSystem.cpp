/*
 * Walks the enabled players once per Animate, giving each the delta of its chosen clock times its
 * speed. A handler run by Advance may disable players, so Remove then only blanks the slot, and
 * the list is compacted after the walk.
 */
#include "engine/video/VideoSystem.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void VideoSystem::Add(VideoPlayer* player) { players_.push_back(player); }

void VideoSystem::Remove(VideoPlayer* player) {
    auto it = std::find(players_.begin(), players_.end(), player);
    if (it == players_.end()) return;
    // Erasing mid-walk would shift later players down, skipping one and leaving count past the
    // end.
    if (animating_)
        *it = nullptr;
    else
        players_.erase(it);
}

void VideoSystem::Animate() {
    const double gameDelta = Time::deltaTime();
    const double realDelta = Time::unscaledDeltaTime();
    const bool rendering = Engine::Get().isRendering();
    animating_ = true;
    // Players added by a handler during this walk start advancing next frame.
    const size_t count = players_.size();
    for (size_t i = 0; i < count; ++i) {
        VideoPlayer* p = players_[i];
        if (!p) continue;
        p->Advance((p->timeSource == VideoPlayer::TimeSource::Real ? realDelta : gameDelta) * p->playbackSpeed);
        // The slot is read again because Advance may have led to this player's removal.
        if (rendering && players_[i]) p->output();
    }
    animating_ = false;
    std::erase(players_, nullptr);
}

}  // namespace engine
