/*
 * Builds a modal screen of switches and text in code, then turns the switches' final positions
 * into stored choices. Show lays the rows out with a running `top` distance: the section and link
 * helpers take it, place their rows and return the next free position, while the accept button
 * hangs from the panel's bottom edge. Sections must be added before Show, because that is when
 * they get their toggles, and Accept reads those toggles back. The dialog reaches the built
 * objects later through Refs, which can go empty, so it tests them first.
 */
#include "engine/services/ConsentDialog.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/services/ConsentStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

// Reference units (the 1080x1920 screen). The rows run down from the panel's top; the
// budget (title, two sections, fifteen links, the button) fits a 9:16 screen with room left.
constexpr float kScreenMargin = 50;
constexpr float kPanelPadding = 50;
constexpr float kTitleHeight = 80;
constexpr float kTitleFontSize = 58;
constexpr float kAfterTitle = 40;
constexpr float kSectionTitleHeight = 72;
constexpr float kSectionTitleFontSize = 46;
constexpr Vec2 kToggleSize{160, 72};
constexpr float kToggleFontSize = 32;
constexpr float kAfterSectionTitle = 12;
constexpr float kDescriptionHeight = 196;
constexpr float kDescriptionFontSize = 34;
constexpr float kMinFontSize = 22;
constexpr float kAfterSection = 36;
constexpr float kLinksTitleHeight = 56;
constexpr float kLinksTitleFontSize = 38;
constexpr float kLinkHeight = 40;
constexpr float kLinkFontSize = 29;
constexpr Vec2 kButtonSize{640, 150};
constexpr float kButtonFontSize = 54;

constexpr Color kBackdrop{0, 0, 0, 0.72f};
constexpr Color kPanel{0.11f, 0.13f, 0.19f, 1};
constexpr Color kHeading{1, 1, 1, 1};
constexpr Color kBody{0.80f, 0.83f, 0.90f, 1};
constexpr Color kLink{0.47f, 0.72f, 1, 1};
constexpr Color kToggleOff{0.36f, 0.38f, 0.44f, 1};
constexpr Color kToggleOn{0.20f, 0.72f, 0.38f, 1};
constexpr Color kButton{0.16f, 0.62f, 0.95f, 1};

constexpr const char* kTitle = "Privacy settings";
constexpr const char* kLinksTitle = "Privacy policies";
constexpr const char* kAcceptLabel = "Accept";
constexpr const char* kOnLabel = "ON";
constexpr const char* kOffLabel = "OFF";

UIRect* Element(SceneObject& parent, const std::string& name) {
    SceneObject* o = CreateObject(name, &parent);
    return o->AddComponent<UIRect>();
}

// A full-width row of the panel, `top` below its top edge, inset by the padding.
UIRect* Row(SceneObject& panel, const std::string& name, float top, float height) {
    UIRect* r = Element(panel, name);
    // Anchored to both top corners, the row follows the panel's width and sizeDelta.x only trims
    // it: a 980-unit panel gives an 880-unit row. Heights grow upward, hence the negative `top`.
    r->SetAnchors({0, 1}, {1, 1});
    r->pivot = {0.5f, 1};
    r->anchoredPosition = {0, -top};
    r->sizeDelta = {-2 * kPanelPadding, height};
    return r;
}

// Best fit lets a text that is too long for its rect shrink from `size`, but not below
// kMinFontSize.
Text* AddText(UIRect& rect, std::string text, float size, Color color, UIAlignment alignment) {
    Text* t = rect.sceneObject()->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->color = color;
    t->alignment = alignment;
    t->bestFit = true;
    t->minFontSize = kMinFontSize;
    return t;
}

UIImage* AddImage(UIRect& rect, Color color) {
    UIImage* image = rect.sceneObject()->AddComponent<UIImage>();
    image->color = color;
    return image;
}

// A switch drawn as a grey track that turns green, with its state written on it.
Toggle* AddSwitch(SceneObject& panel, const std::string& identifier, float top, bool on) {
    UIRect* r = Element(panel, "Toggle" + identifier);
    r->SetAnchors({1, 1}, {1, 1});
    r->pivot = {1, 1};
    r->anchoredPosition = {-kPanelPadding, -top};
    r->sizeDelta = kToggleSize;
    AddImage(*r, kToggleOff);
    Toggle* toggle = r->sceneObject()->AddComponent<Toggle>();
    UIRect* check = Element(*r->sceneObject(), "Checkmark");
    check->Stretch();
    UIImage* checkImage = AddImage(*check, kToggleOn);
    // The green image covers the whole track, so it must let the pointer through to the switch.
    checkImage->touchable = false;
    toggle->checkmark = checkImage;
    toggle->isOn = on;
    UIRect* labelRect = Element(*r->sceneObject(), "State");
    labelRect->Stretch();
    // The first state text is chosen here because the handler is added after isOn is set. The
    // handler holds a Ref, so it does nothing once the label is gone.
    Ref<Text> label =
        AddText(*labelRect, on ? kOnLabel : kOffLabel, kToggleFontSize, kHeading, UIAlignment::MiddleCenter);
    toggle->changed.Add([label](bool isOn) {
        if (label) label->text = isOn ? kOnLabel : kOffLabel;
    });
    return toggle;
}

}  // namespace

// The click handler captures `this`, so it is removed before the dialog goes away. The screen is
// destroyed only while an Engine exists, since a dialog can outlive it.
ConsentDialog::~ConsentDialog() {
    if (accept_) accept_->clicked.Remove(acceptToken_);
    if (root_ && Engine::Exists()) Destroy(root_.Get());
}

void ConsentDialog::AddSection(std::string identifier, std::string title, std::string description, bool initiallyOn) {
    sections_.push_back({std::move(identifier), std::move(title), std::move(description), initiallyOn, {}});
}

// Appends, so repeated calls add up in call order.
void ConsentDialog::AddPrivacyPolicyLinks(std::vector<std::string> links) {
    links_.insert(links_.end(), links.begin(), links.end());
}

void ConsentDialog::Show() {
    // An accepted dialog stays closed: asking again takes a new ConsentDialog.
    if (root_ || closed_) return;
    SceneObject* root = CreateObject(kRootName);
    // A scene change while the player is deciding must not take the question away.
    KeepAcrossScenes(root);
    root_ = root;
    root->AddComponent<UIRect>();
    root->AddComponent<Canvas>()->sortOrder = kSortOrder;
    UIRect* backdrop = Element(*root, "Backdrop");
    backdrop->Stretch();
    AddImage(*backdrop, kBackdrop);  // touchable: nothing behind the dialog reacts

    UIRect* panel = Element(*root, "Panel");
    panel->Stretch();
    panel->sizeDelta = {-2 * kScreenMargin, -2 * kScreenMargin};
    AddImage(*panel, kPanel);
    SceneObject& p = *panel->sceneObject();

    float top = kPanelPadding;
    AddText(*Row(p, "Title", top, kTitleHeight), kTitle, kTitleFontSize, kHeading, UIAlignment::MiddleCenter);
    top += kTitleHeight + kAfterTitle;
    // With two sections the first starts at 50 + 80 + 40 = 170 and each takes 72 + 12 + 196 + 36 =
    // 316, so the links start at 802. Fifteen of them end at 802 + 56 + 600 = 1458, above the
    // button's top edge at 1620 in a panel 1820 high.
    for (Section& s : sections_) top = AddSectionRows(p, s, top) + kAfterSection;
    AddLinkRows(p, top);
    AddAcceptButton(p);
}

float ConsentDialog::AddSectionRows(SceneObject& panel, Section& section, float top) {
    UIRect* title = Row(panel, "Title" + section.identifier, top, kSectionTitleHeight);
    // Narrowing a centre-pivoted row pulls in both ends, so it also moves left by half the cut:
    // 880 becomes 720, shifted by 80, and the left edge stays in line with the other rows.
    title->sizeDelta.x -= kToggleSize.x;  // the switch sits at the row's right end
    title->anchoredPosition.x -= kToggleSize.x / 2;
    AddText(*title, section.title, kSectionTitleFontSize, kHeading, UIAlignment::MiddleLeft);
    section.toggle = AddSwitch(panel, section.identifier, top, section.initiallyOn);
    top += kSectionTitleHeight + kAfterSectionTitle;
    UIRect* text = Row(panel, "Description" + section.identifier, top, kDescriptionHeight);
    AddText(*text, section.description, kDescriptionFontSize, kBody, UIAlignment::UpperLeft);
    return top + kDescriptionHeight;
}

// Without links there is no heading either, and `top` comes back unchanged.
float ConsentDialog::AddLinkRows(SceneObject& panel, float top) {
    if (links_.empty()) return top;
    AddText(*Row(panel, "LinksTitle", top, kLinksTitleHeight), kLinksTitle, kLinksTitleFontSize, kHeading,
            UIAlignment::MiddleLeft);
    top += kLinksTitleHeight;
    for (size_t i = 0; i < links_.size(); ++i) {
        UIRect* row = Row(panel, "Link" + std::to_string(i), top, kLinkHeight);
        // One line per link keeps the fixed row height valid; a long address shrinks instead of
        // wrapping.
        AddText(*row, links_[i], kLinkFontSize, kLink, UIAlignment::MiddleLeft)->wrap = false;
        top += kLinkHeight;
    }
    return top;
}

void ConsentDialog::AddAcceptButton(SceneObject& panel) {
    UIRect* r = Element(panel, kAcceptButtonName);
    // Anchored to the bottom centre, the button keeps its place however many rows come above it.
    r->SetAnchors({0.5f, 0}, {0.5f, 0});
    r->pivot = {0.5f, 0};
    r->anchoredPosition = {0, kPanelPadding};
    r->sizeDelta = kButtonSize;
    AddImage(*r, kButton);
    Button* button = r->sceneObject()->AddComponent<Button>();
    UIRect* label = Element(*r->sceneObject(), "Label");
    label->Stretch();
    AddText(*label, kAcceptLabel, kButtonFontSize, kHeading, UIAlignment::MiddleCenter);
    accept_ = button;
    acceptToken_ = button->clicked.Add([this] { Accept(); });
}

// If an identifier was added twice, the first section wins. The result is also null before Show
// and once the toggle is destroyed.
Toggle* ConsentDialog::ToggleOf(std::string_view identifier) const {
    for (const Section& s : sections_)
        if (s.identifier == identifier) return s.toggle.Get();
    return nullptr;
}

// The toggles are read before the screen is destroyed, and closed_ is set only after everything is
// stored, so a routine waiting on IsClosed finds the choices in place.
void ConsentDialog::Accept() {
    if (closed_) return;
    std::string stored;
    for (const Section& s : sections_) {
        // A section without a live toggle counts as No, so consent is never assumed. With Ads on
        // and Analytics off, the log text becomes "Ads: Yes, Analytics: No".
        ConsentStore::State state = s.toggle && s.toggle->isOn ? ConsentStore::State::Yes : ConsentStore::State::No;
        ConsentStore::Set(s.identifier, state);
        stored += (stored.empty() ? "" : ", ") + s.identifier + ": " + ConsentStore::StateName(state);
    }
    ConsentStore::SetTermsOfServiceAccepted(true);
    Log::Info("ConsentDialog: choices stored (" + stored + ")");
    closed_ = true;
    if (root_) Destroy(root_.Get());
}

}  // namespace engine
