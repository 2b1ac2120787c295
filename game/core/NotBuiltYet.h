// The marked path of an operation whose behaviour belongs to a part of the game not built
// yet: logs "<Class>.<Member>: not built yet" once per member, so the list of such paths can
// be read from any run's log.
#pragma once

#include <string_view>

void NotBuiltYet(std::string_view classDotMember);
