// A scene built in code that shows what the renderer does, for screenshots, render tests and
// the frame benchmark until the game's own scenes exist: a lit ground with crates, spheres and
// a floating platform, two characters with different head shapes, a directional light with
// shadows, four scrolling background layers that follow the camera, a spark fountain, a
// repeating burst, an orbiting trail and an aiming arc.
#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class SceneObject;
class SkinnedMeshRenderer;
class TrailRenderer;

struct RenderTestScene {
    SceneObject* root = nullptr;
    Camera* camera = nullptr;  // tagged MainCamera
    Light* light = nullptr;
    MeshRenderer* crate = nullptr;
    std::array<SkinnedMeshRenderer*, 2> characters{};
    std::array<MeshRenderer*, 4> backgroundLayers{};  // farthest first
    ParticleSystem* fountain = nullptr;
    ParticleSystem* burst = nullptr;
    TrailRenderer* trail = nullptr;
    LineRenderer* arc = nullptr;
};

// Builds the scene into the active scene of the current Engine (works headless too). The
// materials and textures it uses live for the rest of the program.
RenderTestScene BuildRenderTestScene();

// A few coloured quads standing in for the screen UI: a top bar with counters, a pause
// square and a wide button at the bottom, laid out for a screen of the given pixel size.
void FillDemoUI(UIDrawList& list, Vec2 screen);

}  // namespace engine
