// A signal asset carrying a bool (whether a shop proposal is available...).
#pragma once

#include "game/core/ValueSignal.h"

class BoolSignal : public ValueSignal<bool> {};
