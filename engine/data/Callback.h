// An editor-wired list of calls: each entry is a reflected method of a component in the same
// template or scene, written as
//     [{"target": {"ref": "Panel/Close", "component": "KUIButton"}, "method": "Hide"}]
// (a one-argument method takes a constant "arg"). Invoke() calls them in order on the targets
// that are still alive.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

class Callback {
public:
    struct Entry {
        Ref<Component> target;
        const TypeInfo* type = nullptr;  // the registered type the data named
        const MethodInfo* method = nullptr;
        MethodArg arg;
    };

    void Invoke() const;
    // Wires a call from code; false when the component's type has no such method.
    bool Add(Component* target, std::string_view method, MethodArg arg = {});
    void Clear() { entries_.clear(); }

    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<Entry>& entries() { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace engine
