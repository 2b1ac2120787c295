// The dimming panel fade shared by the end-of-level screens: black at one alpha, animated
// linearly to the other.
#pragma once

namespace engine {
class UIImage;
}

namespace KUI {

void FadeDimmingPanel(engine::UIImage* panel, bool fadeIN, float shownAlpha, float seconds);

}  // namespace KUI
