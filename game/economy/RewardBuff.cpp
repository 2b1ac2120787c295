/*
 * Exposes the list of prize rewards to reflection as "array".
 */
#include "game/economy/RewardBuff.h"

#include "engine/data/Reflect.h"

void RewardBuff::RegisterType() { engine::Reflect<RewardBuff>("RewardBuff").Field("array", &RewardBuff::array); }
