/*
 * Keeps the shared marker list equal to the set of currently enabled markers.
 */
#include "game/enemies/OffscreenIndicatorTarget.h"

#include <algorithm>

void OffscreenIndicatorTarget::OnEnable() { all_.push_back(this); }

void OffscreenIndicatorTarget::OnDisable() { all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end()); }
