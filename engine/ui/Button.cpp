/*
 * Registers Button with Selectable as its base and exposes onClick to data.
 */
#include "engine/ui/Button.h"

#include "engine/data/Reflect.h"

namespace engine {

void Button::RegisterType() { Reflect<Button>("Button").Base<Selectable>().Field("onClick", &Button::onClick); }

}  // namespace engine
