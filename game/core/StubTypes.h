// Registration of the members other subsystems expose to the game flow until those
// subsystems register their own types (theirs are registered first and win).
#pragma once

void RegisterFlowStubTypes();
