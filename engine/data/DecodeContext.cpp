/*
 * Tracks where decoding stands in a file, so that an error line can name the exact value, and
 * passes scene references on to the sink. Key objects grow and shrink the shared pointer text as
 * the decoders descend.
 */
#include "engine/data/DecodeContext.h"

#include "engine/data/internal/DataState.h"

namespace engine {

DecodeContext::DecodeContext(std::string file, SceneRefSink* sink) : file_(std::move(file)), sink_(sink) {
    // A non-empty reason is itself the block, and AddSceneRef quotes it in the error.
    if (!sink_) blockReason_ = "data assets cannot refer to scene objects";
}

const ProjectSettings& DecodeContext::project() const { return DataState::Project(); }

void DecodeContext::Error(std::string expected, const Json& found) {
    ErrorText(std::move(expected), DescribeJson(found));
}

void DecodeContext::ErrorText(std::string expected, std::string found) {
    ++errorCount_;
    ReportDataError({file_, pointer_, std::move(expected), std::move(found)});
}

void DecodeContext::ErrorAt(std::string_view suffix, std::string expected, std::string found) {
    ++errorCount_;
    ReportDataError({file_, pointer_ + std::string(suffix), std::move(expected), std::move(found)});
}

// Keeps the length before appending, and the destructor cuts back to it: "/a" becomes "/a/speed"
// and then "/a" again. Scopes must therefore close in reverse order.
DecodeContext::Key::Key(DecodeContext& ctx, std::string_view key) : ctx_(ctx), size_(ctx.pointer_.size()) {
    ctx_.pointer_ += '/';
    ctx_.pointer_ += JsonPointerToken(key);
}

DecodeContext::Key::Key(DecodeContext& ctx, size_t index) : ctx_(ctx), size_(ctx.pointer_.size()) {
    ctx_.pointer_ += '/';
    ctx_.pointer_ += std::to_string(index);
}

void DecodeContext::AddSceneRef(const SceneRefRequest& request) {
    if (!blockReason_.empty() || !sink_) {
        ErrorText("a value that is not a scene reference (" + blockReason_ + ")",
                  "{\"ref\": \"" + request.path + "\"}");
        return;
    }
    sink_->AddSceneRef(request, *this);
}

}  // namespace engine
