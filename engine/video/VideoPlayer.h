// VideoPlayer: plays a VideoClip into an Image that a UI texture image shows. Time advances
// in the frame's animate phase, on game or real time; the picture is drawn only when the
// frame it shows changes and someone looks at it (each frame when the engine renders, else on
// output()), so a headless run pays nothing for video; recorded footage is decoded frame after
// frame as it plays, never held whole. Each time playback passes the end of
// the clip, loopPointReached is raised once (several times when one frame passes the end
// several times); a looping player wraps to the start, any other stops on its last frame.
#pragma once

#include <cstdint>

#include "engine/core/Image.h"
#include "engine/core/Slot.h"
#include "engine/data/EnumNames.h"
#include "engine/scene/Component.h"
#include "engine/video/GifDecoder.h"
#include "engine/video/ShapeRasterizer.h"

namespace engine {

class VideoClip;

class VideoPlayer : public Component {
public:
    static void RegisterType();
    enum class TimeSource {
        Game,  // scaled game time: slow motion slows the video, a time scale of 0 holds it
        Real,  // unscaled time: the video plays at its own pace whatever the game does
    };

    // --- set by data
    bool isLooping = true;
    bool playOnAwake = false;  // Play() when the player becomes enabled
    TimeSource timeSource = TimeSource::Game;
    float playbackSpeed = 1;  // ≥ 0
    // Where frames go; null: the player's own image. Set by whoever shows the video (the UI's
    // texture image); the player resizes it to the clip.
    Image* targetImage = nullptr;

    // Raised after the time has wrapped (or, not looping, reached the end); a handler may
    // change the clip, the time or stop the player.
    Slot<VideoPlayer&> loopPointReached;

    const VideoClip* clip() const { return clip_; }
    // Rewinds to 0; a playing player goes on playing the new clip.
    void SetClip(const VideoClip* clip);
    // Seconds into the clip, in [0, duration].
    double time() const { return time_; }
    void SetTime(double seconds);
    // The frame shown now, and the clip's frame count (1 without a clip).
    int frame() const;
    int frameCount() const;

    // Starts or resumes; a player stopped at the end of a clip that does not loop starts over.
    void Play();
    void Pause();
    // Halts and rewinds to the start.
    void Stop();
    bool isPlaying() const { return playing_; }

    // The current frame, drawn now when it is out of date. Its version changes with each new
    // frame drawn.
    const Image& output();

    // Moves playback on by `seconds` of clip time (the video system calls it every frame).
    void Advance(double seconds);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // The application's pause holds playback (whatever the time source) until resumed.
    void OnPause(bool paused) override { appPaused_ = paused; }

private:
    Image& Target() { return targetImage ? *targetImage : image_; }
    void DecodeRecorded(int frame, Image& target);

    const VideoClip* clip_ = nullptr;
    double time_ = 0;
    bool playing_ = false;
    bool appPaused_ = false;
    uint32_t changes_ = 0;  // counts SetClip, SetTime and Stop, so Advance sees a handler's change
    const VideoClip* drawnClip_ = nullptr;
    const Image* drawnTarget_ = nullptr;
    int drawnFrame_ = -1;
    Image image_;
    ShapeRasterizer rasterizer_;
    GifDecoder decoder_;  // recorded footage: this player's place in the clip
    const VideoClip* decoderClip_ = nullptr;
};

template <>
struct EnumNames<VideoPlayer::TimeSource> {
    static constexpr EnumName<VideoPlayer::TimeSource> values[] = {{VideoPlayer::TimeSource::Game, "Game"},
                                                                   {VideoPlayer::TimeSource::Real, "Real"}};
};

}  // namespace engine
