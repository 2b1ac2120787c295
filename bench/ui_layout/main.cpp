// UI layout, hit testing and draw-list building for a screen of 200 elements (20 of them
// texts), headless. Prints `name: value` lines: per-frame times (median and 99th percentile,
// microseconds) and heap allocations per frame once warm, for a still screen and for a busy
// one (a panel sliding, a button pulsing, a bar filling, a counter counting, taps).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "support/AllocationCount.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kPanels = 10;
constexpr int kIconsPerPanel = 15;
// Four full cycles of the busy screen, so each of its states has been shown before anything is
// measured.
constexpr int kWarmupFrames = 480;
// Exactly 25 cycles of the busy screen, which gives each phase of the animation the same weight in
// the figures.
constexpr int kMeasuredFrames = 3000;
constexpr int kCycleFrames = 120;  // the busy screen repeats itself every this many frames

struct Screen {
    std::vector<UIRect*> panels;
    std::vector<Button*> buttons;
    std::vector<UIImage*> bars;
    std::vector<Text*> counters;
    int elements = 0;
    int texts = 0;
};

// With both anchors at the same point the rectangle does not stretch with its parent, so sizeDelta
// is its size and center is an offset from that anchor point.
UIRect* AddRect(SceneObject* parent, Vec2 center, Vec2 size, Screen& s) {
    SceneObject* o = Engine::Get().CreateObject("e", parent);
    UIRect* r = o->AddComponent<UIRect>();
    r->anchorMin = r->anchorMax = {0, 0};
    r->anchoredPosition = center;
    r->sizeDelta = size;
    ++s.elements;
    return r;
}

// Goes through AddRect, so a text is counted among the elements as well as among the texts.
Text* AddText(SceneObject* parent, Vec2 center, Vec2 size, const char* text, Screen& s) {
    Text* t = AddRect(parent, center, size, s)->sceneObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = 40;
    t->alignment = UIAlignment::MiddleCenter;
    ++s.texts;
    return t;
}

// Ten panels of 20 elements: the panel (sliced, with a group), a title, a button with its
// label, a fill bar and 15 icons.
Screen BuildScreen(Canvas* canvas) {
    Screen s;
    const Sprite* panelSprite = Sprite::Load("sprites/ui/panel.svg");
    const Sprite* buttonSprite = Sprite::Load("sprites/ui/button.svg");
    const Sprite* icons[] = {Sprite::Load("sprites/ui/circle.svg"), Sprite::Load("sprites/ui/check.svg"),
                             Sprite::Load("sprites/ui/knob.svg")};
    for (int p = 0; p < kPanels; ++p) {
        // Two columns and five rows. Panel 3 has its centre at x = 810 and y = 570, and 810 is the
        // resting position that the busy screen swings it around.
        Vec2 center{float(270 + 540 * (p % 2)), float(190 + 380 * (p / 2))};
        UIRect* panel = AddRect(canvas->sceneObject(), center, {500, 360}, s);
        UIImage* back = panel->sceneObject()->AddComponent<UIImage>();
        back->sprite = panelSprite;
        back->type = UIImage::Type::Sliced;
        panel->sceneObject()->AddComponent<UIGroup>();
        s.panels.push_back(panel);
        SceneObject* po = panel->sceneObject();
        // The panel's title doubles as its counter, so the busy screen can overwrite the word with
        // numbers. The button's label is not kept.
        s.counters.push_back(AddText(po, {250, 320}, {460, 60}, "Panel", s));
        UIRect* buttonRect = AddRect(po, {250, 60}, {240, 96}, s);
        UIImage* buttonImage = buttonRect->sceneObject()->AddComponent<UIImage>();
        buttonImage->sprite = buttonSprite;
        buttonImage->type = UIImage::Type::Sliced;
        s.buttons.push_back(buttonRect->sceneObject()->AddComponent<Button>());
        AddText(buttonRect->sceneObject(), {120, 48}, {220, 80}, "Play", s);
        UIImage* bar = AddRect(po, {250, 130}, {440, 24}, s)->sceneObject()->AddComponent<UIImage>();
        bar->type = UIImage::Type::Filled;
        bar->fillAmount = 0.5f;
        s.bars.push_back(bar);
        for (int i = 0; i < kIconsPerPanel; ++i) {
            // Eight icons in the first row and seven in the second: icon 9 is at x = 100 and y =
            // 260.
            Vec2 at{float(40 + 60 * (i % 8)), float(200 + 60 * (i / 8))};
            UIImage* icon = AddRect(po, at, {48, 48}, s)->sceneObject()->AddComponent<UIImage>();
            icon->sprite = icons[i % 3];
            // Even numbers are touchable, 8 of the 15, so the hit test meets icons of both kinds.
            icon->touchable = i % 2 == 0;
        }
    }
    return s;
}

// Ready-made texts spare the measured frames the work and the allocations of turning numbers into
// strings.
const char* const kCounts[] = {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90"};

// One frame of the busy screen: everything a lively menu does, deterministic per frame.
void Animate(Screen& s, int frame) {
    // Everything below depends on f alone, so frames 0, 120 and 240 do the same and the runs can
    // be repeated.
    int f = frame % kCycleFrames;
    float t = float(f) / float(kCycleFrames);
    s.panels[3]->anchoredPosition.x = 810 + 60 * std::sin(t * 2 * kPi);
    float pulse = 1 + 0.1f * std::sin(t * 2 * kPi);
    s.buttons[0]->sceneObject()->transform().SetLocalScale({pulse, pulse, 1});
    s.bars[1]->fillAmount = t;
    // The text changes every 12 frames, ten times in a cycle: f = 30 gives index 2, "20".
    s.counters[2]->text = kCounts[(f / 12) % 10];
    InputEvent e;
    // The pointer moves 7 across and 13 up or down per frame, from (100, 100) at f = 0 to (933,
    // 1647) at f = 119, and stays inside the 1080 by 1920 screen.
    e.position = {float(100 + (f * 7) % 900), float(100 + (f * 13) % 1700)};
    // Presses at f = 0, 30, 60 and 90, each released five frames later. The other frames only move
    // the pointer.
    e.type = f % 30 == 0 ? InputEvent::Type::PointerDown
                         : (f % 30 == 5 ? InputEvent::Type::PointerUp : InputEvent::Type::PointerMove);
    Input::Queue(e);
}

struct Figures {
    double median = 0, p99 = 0;
    double allocationsPerFrame = 0;
    size_t maxAllocationsInAFrame = 0;
};

template <class Step>
Figures Measure(Step step) {
    std::vector<double> us;
    us.reserve(kMeasuredFrames);
    size_t total = 0, worst = 0;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        size_t before = bench::Allocations();
        auto t0 = Clock::now();
        step(i);
        auto t1 = Clock::now();
        size_t n = bench::Allocations() - before;
        total += n;
        worst = std::max(worst, n);
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(us.begin(), us.end());
    return {us[us.size() / 2], us[size_t(double(us.size()) * 0.99)], double(total) / kMeasuredFrames, worst};
}

void Print(const char* name, const Figures& f) {
    std::printf("%s_median_us: %.2f\n", name, f.median);
    std::printf("%s_p99_us: %.2f\n", name, f.p99);
    std::printf("%s_allocations_per_frame: %.3f\n", name, f.allocationsPerFrame);
    std::printf("%s_max_allocations_in_a_frame: %zu\n", name, f.maxAllocationsInAFrame);
}

}  // namespace

int main() {
    Engine engine;
    engine.System<InputSystem>();
    Input::SetScreenSize({1080, 1920});
    Canvas* canvas = engine.CreateObject("Canvas")->AddComponent<Canvas>();
    size_t beforeBuild = bench::Allocations();
    Screen screen = BuildScreen(canvas);
    UISystem& ui = UISystem::Get();
    engine.RunFrame();  // first frame: sprites rasterised, glyphs baked
    std::printf("allocations_building_and_first_frame: %zu\n", bench::Allocations() - beforeBuild);
    std::printf("elements: %d\n", screen.elements);
    std::printf("texts: %d\n", screen.texts);

    // Still screen: layout (nothing dirty) and a hit test, as the game asks each frame.
    for (int i = 0; i < kWarmupFrames; ++i) engine.RunFrame();
    int hits = 0;
    Figures still = Measure([&](int i) {
        ui.UpdateLayout();
        hits += ui.Raycast({float(100 + (i * 7) % 900), float(100 + (i * 13) % 1700)}) != nullptr;
        hits += UISystem::IsPointerOverUI();
    });
    Print("layout_hit_still", still);

    // Busy screen: the same, with a panel moving (its 20 elements re-laid out every frame).
    for (int i = 0; i < kWarmupFrames; ++i) {
        Animate(screen, i);
        engine.RunFrame();
    }
    Figures busyLayout = Measure([&](int i) {
        screen.panels[3]->anchoredPosition.x = 810 + 60 * std::sin(float(i % kCycleFrames) / kCycleFrames * 2 * kPi);
        ui.UpdateLayout();
        hits += ui.Raycast({float(100 + (i * 7) % 900), float(100 + (i * 13) % 1700)}) != nullptr;
    });
    Print("layout_hit_busy", busyLayout);

    // Whole frames through the engine: both UI passes, events and the draw list.
    Figures stillFrame = Measure([&](int) { engine.RunFrame(); });
    Print("ui_frame_still", stillFrame);
    Figures busyFrame = Measure([&](int i) {
        Animate(screen, kWarmupFrames + i);
        engine.RunFrame();
    });
    Print("ui_frame_busy", busyFrame);
    std::printf("draw_list_quads: %zu\n", ui.drawList().quads.size());
    std::printf("hits_seen: %d\n", hits);
    return 0;
}
