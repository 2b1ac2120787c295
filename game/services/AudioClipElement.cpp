/*
 * Registers the clip and tag by name so that scene data can fill a list entry.
 */
#include "game/services/AudioClipElement.h"

#include "engine/audio/AudioClip.h"
#include "engine/data/Reflect.h"

namespace Korvel::Audio {

void AudioClipElement::RegisterType() {
    engine::Reflect<AudioClipElement>("AudioClipElement")
        .Field("_clip", &AudioClipElement::_clip)
        .Field("_tag", &AudioClipElement::_tag);
}

}  // namespace Korvel::Audio
