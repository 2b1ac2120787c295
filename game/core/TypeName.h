// The qualified name of a C++ type, with namespaces joined by '.', as object names use it
// ("Korvel.Events.GameFlowEvents", "GameManager").
#pragma once

#include <string>
#include <string_view>

template <class T>
std::string QualifiedTypeName() {
    std::string_view f = __PRETTY_FUNCTION__;
    // "std::string QualifiedTypeName() [with T = Name; std::string = ...]"
    size_t start = f.find("T = ") + 4;
    size_t end = f.find_first_of(";]", start);
    std::string name(f.substr(start, end - start));
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at)) name.replace(at, 2, ".");
    return name;
}
