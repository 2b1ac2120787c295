// A shared int asset (an analytics amount, the gun picked in the shop...); data field "Value".
#pragma once

#include "game/core/SharedValue.h"

class SharedInt : public SharedValue<int> {};
