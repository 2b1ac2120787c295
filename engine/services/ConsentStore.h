// The player's privacy choices, as the consent dialog facility keeps them: a state per consent
// identifier ("Ads", "Analytics"), whether the terms of service were accepted, and whether the
// consent law possibly applies (a setting of the run: --region, default the privacy-safe
// "applies"). States live in the preference store, so they survive restarts.
#pragma once

#include <string_view>

namespace engine {

class ConsentStore {
public:
    enum class State : int { Unknown = 0, No = 1, Yes = 2 };

    static State Get(std::string_view identifier);
    static void Set(std::string_view identifier, State state);
    static bool IsTermsOfServiceAccepted();
    static void SetTermsOfServiceAccepted(bool accepted);

    static bool IsPossiblyInEEA() { return possiblyInEEA_; }
    static void SetPossiblyInEEA(bool inEEA) { possiblyInEEA_ = inEEA; }

    static const char* StateName(State state);

private:
    static inline bool possiblyInEEA_ = true;
};

}  // namespace engine
