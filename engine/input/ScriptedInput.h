// A pointer timeline played back frame by frame: `--script FILE` and tests. The file is a
// JSON list of {"frame": N, "action": "down"|"move"|"up", "x": px, "y": px} (screen pixels,
// origin bottom-left); frames are 1-based frame numbers of the run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSource.h"

namespace engine {

class ScriptedInput final : public InputSource {
public:
    struct Step {
        uint64_t frame = 0;
        InputEvent event;
    };

    // Parses the timeline; on a bad file, writes one error per problem to errors and returns false.
    bool LoadFile(const std::string& path, std::vector<std::string>& errors);
    bool LoadText(std::string_view json, std::string_view sourceName, std::vector<std::string>& errors);
    void Add(uint64_t frame, InputEvent::Type type, Vec2 position);

    void Poll(uint64_t frame) override;
    bool finished() const { return next_ >= steps_.size(); }
    uint64_t lastFrame() const { return steps_.empty() ? 0 : steps_.back().frame; }

private:
    static Step MakeStep(uint64_t frame, InputEvent::Type type, Vec2 position);

    std::vector<Step> steps_;  // sorted by frame, stable
    size_t next_ = 0;
};

}  // namespace engine
