// Timings of the video tutorial (all data; a new asset holds zeros).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Asset.h"

namespace engine {
class VideoClip;
}

class SettingsVideoTutorial : public engine::Asset {
public:
    int32_t levelToShow = 0;                       // not read by the game
    float delayToShow = 0;                         // seconds before the video starts
    int32_t cyclesBeforeSkip = 0;                  // loops before the skip button shows
    int32_t cyclesBeforeClose = 0;                 // loops after which the video closes by itself; 0: never
    float delayHideTutorial = 0;                   // seconds before the hint screens hide
    float delayShowTutorialBack = 0;               // seconds before the hint screens return after the video
    std::vector<const engine::VideoClip*> videos;  // by video number
    std::vector<std::string> captions;             // what each video shows, in words, by video number

    static void RegisterType();
};
