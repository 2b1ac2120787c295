// One named parameterless event of the EventManager.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Slot.h"

namespace Korvel {

struct EventObject {
    std::string name;
    std::unique_ptr<engine::Slot<>> action;  // listeners in the order they were added
};

}  // namespace Korvel
