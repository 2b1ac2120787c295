// BotScreenChoices: what the bot answers on the screens between and around levels. It sees
// only the buttons a person sees (interactable, reachable) by their object names, and picks
// one to tap. The answers vary with a plain count of how often each offer came up, so a run
// is reproducible and passes through every branch: some challenges accepted and some
// declined, some gun trials taken, every other revealed skin taken, the coins multiplied now
// and then, the shop's cards tried, the chests opened one by one, the collection visited
// after a new gun.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class BotScreenChoices {
public:
    // Whether the screen shows a button of that name that a tap would reach.
    using Visible = std::function<bool(std::string_view name)>;

    // Returned by Choose when the screen is still coming up and nothing may be tapped yet.
    static constexpr std::string_view kWait = "-";
    // Polls a wanted button may be waited for before the other answer is taken.
    static constexpr int kMaxWaits = 240;

    // The button to tap now, kWait, or empty when nothing on screen asks for an answer of
    // its own. `onMainMenu`: the start screen is up, waiting for the start tap.
    std::string Choose(const Visible& visible, bool onMainMenu);
    // The tap on `name` was made: each offer is counted once.
    void Tapped(std::string_view name);
    // A new level was set up: the per-screen memory (which shop cards were tried) starts over.
    void NewLevel();
    // A gun joined the collection since the last visit.
    void GunUnlocked() { collectionVisitWanted_ = true; }

private:
    std::string Decide(const Visible& visible, bool onMainMenu);
    std::string Shop(const Visible& visible);
    std::string Collection(const Visible& visible);

    int challengeOffers_ = 0;
    int tryOffers_ = 0;
    int keepOffers_ = 0;
    int skinsRevealed_ = 0;
    int multiplyOffers_ = 0;
    int shops_ = 0;
    int waits_ = 0;
    bool multiplyDecided_ = false;
    bool shopCardTried_[3] = {false, false, false};
    bool coinsVideoTried_ = false;
    bool collectionVisitWanted_ = false;
    bool collectionItemTapped_ = false;
};
