// Names of an enumeration's values for data, as declared. Specialise for each enum a data
// field uses, before registering that field:
//     template <> struct engine::EnumNames<Settings::RecoilMode> {
//         static constexpr engine::EnumName<Settings::RecoilMode> values[] = {
//             {Settings::RecoilMode::Impulse, "Impulse"}, {Settings::RecoilMode::Velocity, "Velocity"}};
//     };
// Data then writes "Impulse" or the value's number.
#pragma once

#include <iterator>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

template <class E>
struct EnumNames {};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    std::size(EnumNames<E>::values);
};

}  // namespace engine
