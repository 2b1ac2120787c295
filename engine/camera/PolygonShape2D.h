// PolygonShape2D: closed 2D paths in the x/y plane of the object's transform, the shape a
// Confiner2D keeps the view inside (the game's "camera confines" polygon). Points are local to
// the object (plus `offset`); the world shape follows the object's transform.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class PolygonShape2D : public Component {
public:
    static void RegisterType();
    Vec2 offset;  // added to every point, local units

    int pathCount() const { return int(paths_.size()); }
    void SetPathCount(int count);
    // An empty list for an index past the last path.
    const std::vector<Vec2>& GetPath(int index) const;
    // Replaces path `index`, adding empty paths before it when needed. A Confiner2D using the
    // shape sees the change after its InvalidatePathCache().
    void SetPath(int index, std::vector<Vec2> points);

    // Every path at once (the form data sets).
    const std::vector<std::vector<Vec2>>& paths() const { return paths_; }
    void SetPaths(std::vector<std::vector<Vec2>> paths) { paths_ = std::move(paths); }

    // World x/y bounds of every point of every path; false when the shape has no point.
    bool GetWorldBounds(Vec2& min, Vec2& max) const;

private:
    std::vector<std::vector<Vec2>> paths_;
};

}  // namespace engine
