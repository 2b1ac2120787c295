// ConsentDialog: the consent dialog facility's screen. The caller adds toggle sections
// (identifier, title, description, initial state) and the privacy-policy links, then shows
// it: a modal canvas above every other, laid out for the 1080x1920 reference screen, that
// blocks the pointer from whatever lies behind. Its accept button stores each section's
// choice in the ConsentStore (Yes while its toggle is on, No otherwise), marks the terms of
// service accepted and removes the screen; IsClosed() then holds, so a routine waits with
//     co_await engine::WaitUntil([&] { return dialog.IsClosed(); });
// Mouse, touch and the bot answer it through the pointer like any other screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Slot.h"

namespace engine {

class Button;
class SceneObject;
class Toggle;

class ConsentDialog {
public:
    // The accept button's object name: the bot and the tests find the button by it.
    static constexpr const char* kAcceptButtonName = "ButtonConsentAccept";
    static constexpr const char* kRootName = "ConsentDialog";
    // Above every screen of the game.
    static constexpr int kSortOrder = 10000;

    ConsentDialog() = default;
    // A dialog still shown is removed without storing anything.
    ~ConsentDialog();
    ConsentDialog(const ConsentDialog&) = delete;
    ConsentDialog& operator=(const ConsentDialog&) = delete;

    // Before Show: sections are listed in the order they are added.
    void AddSection(std::string identifier, std::string title, std::string description, bool initiallyOn);
    void AddPrivacyPolicyLinks(std::vector<std::string> links);
    // Builds the screen in the active scene (once; a second call does nothing).
    void Show();

    bool IsShowing() const { return bool(root_); }
    bool IsClosed() const { return closed_; }
    // While shown: a section's toggle, or nullptr for an unknown identifier.
    Toggle* ToggleOf(std::string_view identifier) const;
    Button* AcceptButton() const { return accept_.Get(); }

private:
    struct Section {
        std::string identifier, title, description;
        bool initiallyOn = true;
        Ref<Toggle> toggle;
    };

    void Accept();
    float AddSectionRows(SceneObject& panel, Section& section, float top);
    float AddLinkRows(SceneObject& panel, float top);
    void AddAcceptButton(SceneObject& panel);

    std::vector<Section> sections_;
    std::vector<std::string> links_;
    Ref<SceneObject> root_;
    Ref<Button> accept_;
    SlotToken acceptToken_ = 0;
    bool closed_ = false;
};

}  // namespace engine
