// Confiner2D: keeps its VirtualCamera's view inside a 2D shape of the x/y plane (the game is
// seen side-on, the camera looking along +z). The rectangle the camera sees at the depth of
// its follow target (else at the shape's plane) is kept inside the bounds of the shape's
// paths; a view larger than the bounds is centred on them. The bounds are read once and
// cached: after changing the shape (its points or its transform), call InvalidatePathCache().
#pragma once

#include "engine/camera/PolygonShape2D.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Confiner2D : public Component {
public:
    static void RegisterType();
    Ref<PolygonShape2D> boundingShape2D;  // empty: nothing to confine to

    void InvalidatePathCache() { cacheValid_ = false; }

    // The camera position moved (in x and y) so its view fits the shape. `target`: the point
    // whose depth sets the view rectangle, or nullptr for the shape's plane.
    Vec3 Confine(const Vec3& cameraPosition, const Quat& rotation, const LensSettings& lens, float aspect,
                 const Vec3* target);

private:
    bool RefreshCache();

    const PolygonShape2D* cachedShape_ = nullptr;
    Vec2 min_, max_;
    float planeZ_ = 0;
    bool hasBounds_ = false;
    bool cacheValid_ = false;
};

}  // namespace engine
