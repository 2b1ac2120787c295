// The dimming panel fade shared by the end-of-level screens: black at one alpha, animated
// linearly to the other. While faded in the panel takes the touches, so nothing under the
// screen (the pause button, the aim) can be reached.
#pragma once

namespace engine {
class UIImage;
}

namespace KUI {

void FadeDimmingPanel(engine::UIImage* panel, bool fadeIN, float shownAlpha, float seconds);
// Takes the panel away at once, fade and touches included (the next level is up).
void ClearDimmingPanel(engine::UIImage* panel);

}  // namespace KUI
