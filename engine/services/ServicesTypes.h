#pragma once

namespace engine {
// Makes the outside-service stand-ins' data types known to data.
void RegisterServicesTypes();
}  // namespace engine
