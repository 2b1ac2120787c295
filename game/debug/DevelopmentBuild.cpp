/*
 * Combines the compile-time build flag with a run-time switch that can only turn development
 * behaviour off, never on.
 */
#include "game/debug/DevelopmentBuild.h"

#ifndef KB_DEVELOPMENT_BUILD
#error "KB_DEVELOPMENT_BUILD is set by the build (the KB_DEVELOPMENT option)"
#endif

namespace Korvel {
namespace {
bool forcedRelease = false;
}  // namespace

bool IsDevelopmentBuild() { return KB_DEVELOPMENT_BUILD && !forcedRelease; }

void ForceReleaseBehaviour(bool on) { forcedRelease = on; }

}  // namespace Korvel
