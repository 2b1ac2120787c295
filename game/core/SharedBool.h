// A shared bool asset (challenge mode, the worn skin's gender...); data field "Value".
#pragma once

#include "game/core/SharedValue.h"

class SharedBool : public SharedValue<bool> {};
