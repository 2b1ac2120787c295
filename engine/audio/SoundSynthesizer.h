// Renders a SoundRecipe to mono PCM. Deterministic: the same recipe (seed included) gives the
// same samples on every run and machine that uses IEEE floats.
#pragma once

#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace engine {

// Fills `out` with recipe.FrameCount() samples in [-1, 1] at recipe.sampleRate.
void SynthesizeSound(const SoundRecipe& recipe, std::vector<float>& out);

// The ADSR level of a layer's envelope at `t` seconds into a layer `length` seconds long
// (exposed for tests).
float EnvelopeLevel(const SoundRecipe::Envelope& envelope, float t, float length);

}  // namespace engine
