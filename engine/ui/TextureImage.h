// TextureImage: draws an engine::Image that something else fills (a video frame, a picture
// made at run time) in its UIRect. The image is not owned; its owner keeps it alive while it
// is shown and bumps its version when the pixels change.
#pragma once

#include "engine/core/Image.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class TextureImage final : public Graphic {
public:
    static void RegisterType();
    const Image* texture = nullptr;  // null: a plain rectangle of `color`
    // Part of the image shown, in uv (0,0 top-left .. 1,1 bottom-right).
    Vec2 uvMin{0, 0};
    Vec2 uvMax{1, 1};
    // Keep the shown part's aspect, the largest such box inside the rect placed by the pivot.
    bool preserveAspect = false;

protected:
    void AppendQuads(std::vector<UIQuad>& out, const UIRect& rect, float groupAlpha) override;
};

}  // namespace engine
