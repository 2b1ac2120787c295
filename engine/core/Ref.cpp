#include "engine/core/Ref.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {

// T as the compiler spells it in a member's signature: "... [with T = engine::Animator]"
// (GCC) or "... [T = engine::Animator]" (Clang).
std::string_view TargetTypeName(std::string_view signature) {
    constexpr std::string_view kMarker = "T = ";
    size_t start = signature.rfind(kMarker);
    if (start == std::string_view::npos) return "?";
    start += kMarker.size();
    size_t end = signature.find_first_of(";]", start);
    return signature.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace

void StopOnDeadRef(const char* signature) {
    Log::Fatal("Ref<" + std::string(TargetTypeName(signature)) + ">: dereferenced while empty or destroyed");
}

}  // namespace engine::detail
