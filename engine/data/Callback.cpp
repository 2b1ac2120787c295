/*
 * Add looks a method up by name once and stores the result, so Invoke can call through the stored
 * entries without any lookup.
 */
#include "engine/data/Callback.h"

#include "engine/core/Log.h"

namespace engine {

void Callback::Invoke() const {
    // By index over the count at the start: a called method may rewire this callback.
    size_t count = entries_.size();
    // The second test covers a list that shrank during a call; entries appended meanwhile wait for
    // the next Invoke.
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        Component* c = e.target.Get();
        if (!c || !e.method || !e.type) continue;
        e.method->Invoke(e.type->FromComponent(c), e.arg);
    }
}

bool Callback::Add(Component* target, std::string_view method, MethodArg arg) {
    const TypeInfo* type = target ? TypeRegistry::Get().FindFor(*target) : nullptr;
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    // A null target, an unregistered type and an unknown name all leave m null. The argument kind
    // must match exactly; nothing is converted.
    if (!m || m->argKind() != arg.kind) {
        Log::Error("Callback: no method '" + std::string(method) + "' taking " + MethodArgKindName(arg.kind) + " on " +
                   (type ? type->name() : std::string("an unregistered component")));
        return false;
    }
    entries_.push_back({Ref<Component>(target), type, m, std::move(arg)});
    return true;
}

}  // namespace engine
