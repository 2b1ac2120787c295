// Which banner template shows which kind of good shot.
#pragma once

#include <cstdint>

#include "engine/data/EnumNames.h"
#include "engine/data/Templates.h"

enum class CGInstantGratification : int32_t { Headshot = 0, DoubleKill = 1, Rampage = 2 };

template <>
struct engine::EnumNames<CGInstantGratification> {
    using E = CGInstantGratification;
    static constexpr engine::EnumName<E> values[] = {
        {E::Headshot, "Headshot"}, {E::DoubleKill, "DoubleKill"}, {E::Rampage, "Rampage"}};
};

struct InstantGratificationTextData {
    CGInstantGratification type = CGInstantGratification::Headshot;
    engine::TemplateRef textTemplate;  // a banner: its root holds a UIInstantGratification

    static void RegisterType();
};
