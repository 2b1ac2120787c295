// A small UI scene for the UI tests: an engine with input, one canvas and helpers to add
// elements and to drive the mouse and touches through the frame loop.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

namespace uitest {

using namespace engine;

class UIScene : public ::testing::Test {
protected:
    UIScene() {
        Input::SetScreenSize({1080, 1920});
        engine_.System<InputSystem>();
        canvas = MakeCanvas("Canvas");
    }
    ~UIScene() override { Input::SetScreenSize({1080, 1920}); }

    Canvas* MakeCanvas(const std::string& name, int sortOrder = 0) {
        SceneObject* o = engine_.CreateObject(name);
        Canvas* c = o->AddComponent<Canvas>();
        c->sortOrder = sortOrder;
        return c;
    }
    // An element pinned by its centre at `center` (reference units from the parent's
    // bottom-left corner), `size` big.
    UIRect* Element(const std::string& name, SceneObject* parent, Vec2 center, Vec2 size) {
        SceneObject* o = engine_.CreateObject(name, parent ? parent : canvas->sceneObject());
        UIRect* r = o->AddComponent<UIRect>();
        r->anchorMin = r->anchorMax = {0, 0};
        r->anchoredPosition = center;
        r->sizeDelta = size;
        return r;
    }
    UIImage* ImageAt(const std::string& name, SceneObject* parent, Vec2 center, Vec2 size) {
        return Element(name, parent, center, size)->sceneObject()->AddComponent<UIImage>();
    }
    // A button with an image, and a counter of its clicks.
    Button* ButtonAt(const std::string& name, SceneObject* parent, Vec2 center, Vec2 size, int* clicks) {
        UIImage* image = ImageAt(name, parent, center, size);
        Button* b = image->sceneObject()->AddComponent<Button>();
        if (clicks) b->clicked.Add([clicks] { ++*clicks; });
        return b;
    }

    void Queue(InputEvent::Type type, Vec2 p, int finger = 0) {
        InputEvent e;
        e.type = type;
        e.position = p;
        e.fingerId = finger;
        Input::Queue(e);
    }
    void Frame() { engine_.RunFrame(); }
    void Press(Vec2 p) {
        Queue(InputEvent::Type::PointerDown, p);
        Frame();
    }
    void MoveTo(Vec2 p) {
        Queue(InputEvent::Type::PointerMove, p);
        Frame();
    }
    void Release(Vec2 p) {
        Queue(InputEvent::Type::PointerUp, p);
        Frame();
    }
    void Tap(Vec2 p) {
        Press(p);
        Release(p);
    }

    UISystem& ui() { return UISystem::Get(); }

    Engine engine_;
    Canvas* canvas = nullptr;
};

}  // namespace uitest
