// A signal asset carrying an int (a gun's bullet count, a count of kills...).
#pragma once

#include "game/core/ValueSignal.h"

class IntSignal : public ValueSignal<int> {};
