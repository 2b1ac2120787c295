/*
 * Maps consent states and the terms flag to integers in Prefs, under keys that share one prefix.
 * Reads check the stored number, so a missing or strange value never counts as consent.
 */
#include "engine/services/ConsentStore.h"

#include <string>

#include "engine/prefs/Prefs.h"

namespace engine {
namespace {
constexpr std::string_view kStatePrefix = "consent.";
// Shares the prefix of the state keys ("Ads" is kept as "consent.Ads"), so "termsAccepted" must
// not be used as a consent identifier.
constexpr std::string_view kTermsKey = "consent.termsAccepted";

std::string StateKey(std::string_view identifier) { return std::string(kStatePrefix) + std::string(identifier); }
}  // namespace

ConsentStore::State ConsentStore::Get(std::string_view identifier) {
    int stored = Prefs::GetInt(StateKey(identifier), int(State::Unknown));
    // A hand-edited store may hold anything: what is not a known state counts as never asked.
    return stored == int(State::No) || stored == int(State::Yes) ? State(stored) : State::Unknown;
}

void ConsentStore::Set(std::string_view identifier, State state) { Prefs::SetInt(StateKey(identifier), int(state)); }

// Only exactly 1 counts as accepted; a missing key reads as 0.
bool ConsentStore::IsTermsOfServiceAccepted() { return Prefs::GetInt(kTermsKey, 0) == 1; }

void ConsentStore::SetTermsOfServiceAccepted(bool accepted) { Prefs::SetInt(kTermsKey, accepted ? 1 : 0); }

const char* ConsentStore::StateName(State state) {
    switch (state) {
        case State::No: return "No";
        case State::Yes: return "Yes";
        case State::Unknown: break;
    }
    return "Unknown";
}

}  // namespace engine
