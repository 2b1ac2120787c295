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
    std::string_view name = f.substr(start, end - start);
    // Built up rather than replaced in place: GCC 12 warns falsely (-Wrestrict) on the latter.
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        bool separator = name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':';
        out += separator ? '.' : name[i];
        if (separator) ++i;
    }
    return out;
}
