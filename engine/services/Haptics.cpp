/*
 * Holds the process's one haptics facility in a function-local static, built on first use; Use
 * destroys the old one, ending references from earlier Get calls.
 */
#include "engine/services/Haptics.h"

#include "engine/services/HapticsLocal.h"

namespace engine {
namespace {

std::unique_ptr<Haptics>& Current() {
    static std::unique_ptr<Haptics> facility = std::make_unique<HapticsLocal>(nullptr);
    return facility;
}

}  // namespace

Haptics& Haptics::Get() { return *Current(); }

void Haptics::Use(std::unique_ptr<Haptics> facility) {
    Current() = facility ? std::move(facility) : std::make_unique<HapticsLocal>(nullptr);
}

}  // namespace engine
