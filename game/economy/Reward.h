// Reward: one kind of prize a chest can hold (a data asset): its tag, the event that grants
// it, its picture and its weight in the prize draw.
#pragma once
#include <string>

#include "engine/data/Asset.h"

class GameSignal;
namespace engine {
class Sprite;
}

namespace Korvel::PrizeManagement {

class Reward : public engine::Asset {
public:
    static void RegisterType();

    static constexpr const char* kGunTag = "gun";

    std::string tag;                          // "gun" marks the gun reward
    GameSignal* Get = nullptr;                // raised when won; the scene data connects what it does
    const engine::Sprite* Preview = nullptr;  // the gun reward's is replaced by the drawn gun's icon
    int Probability = 0;                      // weight in percent
    // In memory: when above 0 the reward has nothing left to give and pays this many coins
    // instead (the gun reward once every gun it could draw is unlocked).
    int coinsInstead = 0;
};

}  // namespace Korvel::PrizeManagement
