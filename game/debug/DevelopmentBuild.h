// Development or release build, decided by the KB_DEVELOPMENT build option (on for the Debug
// and RelWithDebInfo builds, off for Release and for what is installed). Only a development
// build has the debug panel, GameManager's debug entries and the UI kit demo scene.
#pragma once

namespace Korvel {

bool IsDevelopmentBuild();

// Makes a development build behave as a release one (tests check the release behaviour this
// way); a release build can never be turned into a development one.
void ForceReleaseBehaviour(bool on);

}  // namespace Korvel
