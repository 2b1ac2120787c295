#include "engine/video/VideoTypes.h"

#include "engine/data/DataCheck.h"
#include "engine/data/DataPaths.h"
#include "engine/data/Reflect.h"
#include "engine/data/ResourceLoaders.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

template <>
struct EnumNames<VideoPlayer::TimeSource> {
    static constexpr EnumName<VideoPlayer::TimeSource> values[] = {{VideoPlayer::TimeSource::Game, "Game"},
                                                                  {VideoPlayer::TimeSource::Real, "Real"}};
};

void RegisterVideoTypes() {
    RegisterResourceLoader<VideoClip>("video", [](const std::string& name) { return VideoClip::Load(name); });
    Reflect<VideoPlayer>("VideoPlayer")
        .Property("clip", &VideoPlayer::clip, &VideoPlayer::SetClip)
        .Field("isLooping", &VideoPlayer::isLooping)
        .Field("playOnAwake", &VideoPlayer::playOnAwake)
        .Field("timeSource", &VideoPlayer::timeSource)
        .Field("playbackSpeed", &VideoPlayer::playbackSpeed)
        .Method("Play", &VideoPlayer::Play)
        .Method("Pause", &VideoPlayer::Pause)
        .Method("Stop", &VideoPlayer::Stop);
    RegisterDataValidator("videos", [](const std::string& dataPath) {
        std::vector<std::string> lines;
        if (dataPath.ends_with(".json")) ValidateVideoClip(DataPaths::Resolve(dataPath).string(), lines);
        ReportValidatorLines(lines);
    });
}

}  // namespace engine
