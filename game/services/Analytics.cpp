/*
 * Overwrites the oldest frame duration in a ring and divides the ring's size by its sum.
 */
#include "game/services/Analytics.h"

#include <algorithm>
#include <numeric>

#include "engine/data/Reflect.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/services/ShortestDecimal.h"

void Analytics::RegisterType() {
    engine::Reflect<Analytics>("Analytics")
        .Field("text", &Analytics::text)
        .Required()
        .Field("SamplesCardinality", &Analytics::SamplesCardinality);
}

// At least one slot keeps the index and the modulo in OnUpdate valid.
void Analytics::OnCreate() { samples.assign(size_t(std::max(SamplesCardinality, 1)), 0.0f); }

void Analytics::OnUpdate() {
    samples[size_t(counter)] = engine::Time::deltaTime();
    counter = (counter + 1) % int(samples.size());
    float sum = std::accumulate(samples.begin(), samples.end(), 0.0f);
    // While time stands still (paused) every sample is 0: keep the last reading.
    if (sum <= 0) return;
    // Ten samples of 0.02 s sum to 0.2, giving 50; with only the first one filled it reads 500.
    current_fps = float(samples.size()) / sum;
    text->text = ShortestDecimal(current_fps);
}
