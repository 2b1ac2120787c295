/*
 * Connects video clips to the data system through a by-name loader, the player type's registration
 * and a check of video files.
 */
#include "engine/EngineTypes.h"
#include "engine/data/DataCheck.h"
#include "engine/data/DataPaths.h"
#include "engine/data/ResourceLoaders.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void RegisterVideoTypes() {
    RegisterResourceLoader<VideoClip>("video", [](const std::string& name, std::string& why) {
        const VideoClip* clip = VideoClip::Load(name);
        // A clip that failed to load is still returned; why carries the reason.
        if (clip->loadFailed()) why = "no readable videos/" + name + ".gif or .json";
        return clip;
    });
    VideoPlayer::RegisterType();
    RegisterDataValidator("videos", [](const std::string& dataPath) {
        std::vector<std::string> lines;
        // Other extensions are skipped, leaving the report an empty list.
        if (dataPath.ends_with(".json") || dataPath.ends_with(".gif")) ValidateVideoClip(DataPaths::Resolve(dataPath).string(), lines);
        ReportValidatorLines(lines);
    });
}

}  // namespace engine
