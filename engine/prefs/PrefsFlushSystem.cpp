/*
 * Frame end and destruction share one flush path, Prefs::FlushIfDue.
 */
#include "engine/prefs/PrefsFlushSystem.h"

#include "engine/prefs/Prefs.h"

namespace engine {

PrefsFlushSystem::~PrefsFlushSystem() { Prefs::FlushIfDue(); }

void PrefsFlushSystem::EndFrame() { Prefs::FlushIfDue(); }

}  // namespace engine
