/*
 * Shows praise banners on request and hides each one again after showSeconds. SetSettings picks
 * the sprite set for a colour and decides whether particles play. The random and cyclic entries
 * both end in Show, which activates one banner, starts its hiding routine and plays the particles.
 * The cycle restarts through the hub's reset action, which comes back to ResetCicle.
 */
#include "game/ui_kit/GratificationsManger.h"

#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "game/ui_kit/KUIActions.h"

namespace KUI {

namespace {

// A sprite missing from the colour set leaves the image with the one it already has.
void GiveSprite(const engine::Ref<engine::UIImage>& image, const engine::Sprite* sprite) {
    if (image && sprite) image->sprite = sprite;
}

}  // namespace

void GratificationsManger::RegisterType() {
    using C = GratificationsManger;
    engine::Reflect<C>("GratificationsManger")
        .Field("gratificationResources", &C::gratificationResources)
        .Field("particles", &C::particles)
        .Field("greatGO", &C::greatGO)
        .Required()
        .Field("fantasticGO", &C::fantasticGO)
        .Required()
        .Field("completedGO", &C::completedGO)
        .Required()
        .Field("awesomeGO", &C::awesomeGO)
        .Required()
        .Field("bravoGO", &C::bravoGO)
        .Required()
        .Field("gratificationSentences", &C::gratificationSentences)
        .Field("showSeconds", &C::showSeconds);
}

void GratificationsManger::OnEnable() {
    KUIActions::ShowGratification.Add(this, &GratificationsManger::Show);
    KUIActions::ShowGratificationsCicle.Add(this, &GratificationsManger::ShowCicle);
    KUIActions::ShowRandomGratification.Add(this, &GratificationsManger::ShowRandom);
    KUIActions::ResetGratificationCicle.Add(this, &GratificationsManger::ResetCicle);
}

void GratificationsManger::OnDisable() {
    KUIActions::ShowGratification.Remove(this, &GratificationsManger::Show);
    KUIActions::ShowGratificationsCicle.Remove(this, &GratificationsManger::ShowCicle);
    KUIActions::ShowRandomGratification.Remove(this, &GratificationsManger::ShowRandom);
    KUIActions::ResetGratificationCicle.Remove(this, &GratificationsManger::ResetCicle);
}

void GratificationsManger::SetSettings(Gratifications::COLOR_GRATIFICATIONS color,
                                       Gratifications::PARTICLES_GRATIFICATIONS _particles) {
    particlesON = _particles == Gratifications::PARTICLES_GRATIFICATIONS::YES;
    cicleCount = 0;
    gratificationsResourcesToUse = nullptr;
    for (const GratificationResources& r : gratificationResources)
        if (r.color == color) {
            // The first record of the colour wins. The pointer refers into gratificationResources,
            // so it is valid only while that vector is not resized or replaced.
            gratificationsResourcesToUse = &r;
            break;
        }
    // Without a record for the colour the images keep their template sprites.
    if (!gratificationsResourcesToUse) return;
    const GratificationResources& r = *gratificationsResourcesToUse;
    GiveSprite(greatGO, r.great);
    GiveSprite(fantasticGO, r.amazing);
    GiveSprite(completedGO, r.completed);
    GiveSprite(awesomeGO, r.awesome);
    GiveSprite(bravoGO, r.bravo);
}

void GratificationsManger::Show(SENTENCE sentence) {
    // The great banner is the starting choice, so it serves GOOD and also any value without a
    // case, which ShowCicle can produce by casting its counter.
    const engine::Ref<engine::UIImage>* image = &greatGO;
    switch (sentence) {
        case SENTENCE::FANTASTIC:
            image = &fantasticGO;
            break;
        case SENTENCE::AWESOME:
            image = &awesomeGO;
            break;
        case SENTENCE::BRAVO:
            image = &bravoGO;
            break;
        case SENTENCE::COMPLETED:
            image = &completedGO;
            break;
        case SENTENCE::GOOD:
            break;
    }
    if (*image) {
        engine::SceneObject* banner = (*image)->sceneObject();
        banner->SetActive(true);
        StartRoutine(HideLater(banner));
    }
    PlayParticles();
}

void GratificationsManger::PlayParticles() {
    if (!particlesON) return;
    for (const auto& p : particles)
        if (p) p->Play();
}

void GratificationsManger::ShowRandom() {
    if (gratificationSentences.empty()) return;
    // The upper bound is exclusive, so the index stays inside the list; the check above rules out
    // an empty range.
    Show(gratificationSentences[size_t(engine::Random::Range(0, int(gratificationSentences.size())))]);
}

// The counter itself is cast to a sentence; the list only sets the length of the cycle. With five
// entries, the call that shows 4 moves the counter to 5 and raises the reset. The size is
// converted to int before subtracting, so an empty list gives -1 and resets after every call.
void GratificationsManger::ShowCicle() {
    Show(SENTENCE(cicleCount));
    ++cicleCount;
    if (cicleCount > int(gratificationSentences.size()) - 1) KUIActions::ResetGratificationCicle.Raise();
}

void GratificationsManger::ResetCicle() { cicleCount = 0; }

engine::Routine GratificationsManger::HideLater(engine::SceneObject* banner) {
    // The banner may be destroyed during the wait, so a Ref is held and tested afterwards instead
    // of using the bare pointer.
    engine::Ref<engine::SceneObject> held(banner);
    co_await engine::WaitRealSeconds(showSeconds);
    if (held) held->SetActive(false);
}

}  // namespace KUI
