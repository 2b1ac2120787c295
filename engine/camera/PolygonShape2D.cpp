/*
 * Stores paths as lists of local points and derives their world bounding box, which Confiner2D
 * reads and caches.
 */
#include "engine/camera/PolygonShape2D.h"

#include <cassert>

#include "engine/data/Reflect.h"
#include "engine/scene/Transform.h"

namespace engine {

void PolygonShape2D::SetPathCount(int count) {
    assert(count >= 0 && "a shape cannot have a negative number of paths");
    paths_.resize(size_t(count));
}

// The reference points into paths_, so resizing or replacing the paths can invalidate it.
const std::vector<Vec2>& PolygonShape2D::GetPath(int index) const {
    static const std::vector<Vec2> kEmpty;
    return index >= 0 && index < pathCount() ? paths_[size_t(index)] : kEmpty;
}

void PolygonShape2D::SetPath(int index, std::vector<Vec2> points) {
    assert(index >= 0 && "path index must not be negative");
    // Setting path 3 on a shape with one path gives four, with 1 and 2 empty.
    if (index >= pathCount()) paths_.resize(size_t(index) + 1);
    paths_[size_t(index)] = std::move(points);
}

bool PolygonShape2D::GetWorldBounds(Vec2& min, Vec2& max) const {
    bool any = false;
    const Transform& t = transform();
    for (const auto& path : paths_)
        for (Vec2 p : path) {
            // Points are transformed before comparison because a rotation changes which ones are
            // outermost. The first point seeds both corners, so callers need not initialise min
            // and max, which stay untouched when there is no point.
            Vec2 w = t.TransformPoint(Vec3(p + offset, 0)).xy();
            min = any ? Vec2{std::min(min.x, w.x), std::min(min.y, w.y)} : w;
            max = any ? Vec2{std::max(max.x, w.x), std::max(max.y, w.y)} : w;
            any = true;
        }
    return any;
}

void PolygonShape2D::RegisterType() {
    Reflect<PolygonShape2D>("PolygonShape2D")
        .Field("offset", &PolygonShape2D::offset)
        .Property("paths", &PolygonShape2D::paths, &PolygonShape2D::SetPaths);
}

}  // namespace engine
