/*
 * Finds the engine's Renderer, copies the last frame from it and writes that as a PNG; Save goes
 * through Capture, and a missing renderer or a failed copy ends the call before a file is written.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"

namespace engine {

bool Screenshot::Capture(Image& out) {
    Renderer* r = Engine::Exists() ? Engine::Get().FindSystem<Renderer>() : nullptr;
    if (!r) {
        Log::Error("screenshot: nothing has been rendered (no renderer)");
        return false;
    }
    return r->CaptureFrame(out);
}

bool Screenshot::Save(const std::string& path) {
    Image image;
    if (!Capture(image)) {
        Log::Error(path + ": screenshot not written");
        return false;
    }
    return SavePng(path, image);
}

}  // namespace engine
