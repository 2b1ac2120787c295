/*
 * Keeps a playback position in seconds and turns it into a picture only when asked. Advance moves
 * the position and raises the loop event, while output() maps the position to a frame number and
 * redraws when that number, the clip or the target differs from the last draw. Vector clips go
 * through the rasterizer, recorded ones through this player's own decoder. SetClip, SetTime and
 * Stop bump a shared change counter, which lets Advance notice that an event handler moved the
 * player.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoSystem.h"

namespace engine {

void VideoPlayer::OnCreate() { Engine::Get().System<VideoSystem>(); }

void VideoPlayer::OnEnable() {
    Engine::Get().System<VideoSystem>().Add(this);
    if (playOnAwake && clip_) Play();
}

void VideoPlayer::OnDisable() {
    if (Engine::Exists()) Engine::Get().System<VideoSystem>().Remove(this);
}

void VideoPlayer::SetClip(const VideoClip* clip) {
    clip_ = clip;
    time_ = 0;
    ++changes_;
}

void VideoPlayer::SetTime(double seconds) {
    time_ = clip_ ? std::clamp(seconds, 0.0, double(clip_->duration)) : 0.0;
    ++changes_;
}

int VideoPlayer::frame() const { return clip_ ? clip_->FrameAt(time_) : 0; }

int VideoPlayer::frameCount() const { return clip_ ? clip_->frameCount() : 1; }

void VideoPlayer::Play() {
    if (!clip_) {
        Log::Warning("VideoPlayer on '" + sceneObject()->name() + "': Play() without a clip");
        return;
    }
    // The rewind goes through SetTime, so a handler that calls Play() at the end of a clip that
    // does not loop also counts as a change, and Advance leaves the restart at 0.
    if (!isLooping && time_ >= clip_->duration) SetTime(0);
    playing_ = true;
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
    playing_ = false;
    time_ = 0;
    ++changes_;
}

void VideoPlayer::Advance(double seconds) {
    if (!playing_ || appPaused_ || !clip_ || seconds <= 0) return;
    const double duration = clip_->duration;
    time_ += seconds;
    // One long step can pass the end several times: with a duration of 3, reaching 10 leaves 7, 4,
    // then 1, raising the event three times. A handler that only pauses ends the loop through
    // playing_.
    while (playing_ && time_ >= duration) {
        if (isLooping) {
            time_ -= duration;
        } else {
            time_ = duration;
            playing_ = false;
        }
        uint32_t before = changes_;
        loopPointReached.Raise(*this);
        if (changes_ != before) return;  // the handler moved the player: its word stands
    }
}

const Image& VideoPlayer::output() {
    Image& target = Target();
    if (!clip_) return target;
    int shown = frame();
    if (shown != drawnFrame_ || clip_ != drawnClip_ || &target != drawnTarget_) {
        if (clip_->isRecorded()) {
            DecodeRecorded(shown, target);
        } else {
            rasterizer_.SetTarget(&target);
            clip_->RenderFrame(shown, rasterizer_);
        }
        // Recorded even when decoding failed, so a broken frame is not retried and logged again on
        // each call while it stays shown.
        drawnFrame_ = shown;
        drawnClip_ = clip_;
        drawnTarget_ = &target;
    }
    return target;
}

void VideoPlayer::DecodeRecorded(int frame, Image& target) {
    // The decoder stays open across frames and is reopened only for another clip; a failed open
    // leaves null, so the next redraw tries again.
    if (decoderClip_ != clip_) {
        std::string error;
        decoderClip_ = decoder_.Open(clip_->recordedBytes(), error) ? clip_ : nullptr;
        if (!decoderClip_) {
            Log::Error("video " + clip_->name + ": " + error);
            return;
        }
    }
    if (!decoder_.Decode(frame, target)) Log::Warning("video " + clip_->name + ": frame " + std::to_string(frame) + " is broken");
}

void VideoPlayer::RegisterType() {
    Reflect<VideoPlayer>("VideoPlayer")
        .Property("clip", &VideoPlayer::clip, &VideoPlayer::SetClip)
        .Field("isLooping", &VideoPlayer::isLooping)
        .Field("playOnAwake", &VideoPlayer::playOnAwake)
        .Field("timeSource", &VideoPlayer::timeSource)
        .Field("playbackSpeed", &VideoPlayer::playbackSpeed)
        .Method("Play", &VideoPlayer::Play)
        .Method("Pause", &VideoPlayer::Pause)
        .Method("Stop", &VideoPlayer::Stop);
}

}  // namespace engine
