/*
 * Gives indexed access to a shared string list that tolerates reading past the end.
 */
#include "game/core/signals/SharedStringList.h"

#include <cassert>

#include "engine/data/Reflect.h"

void SharedStringList::RegisterType() {
    engine::Reflect<SharedStringList>("SharedStringList").Field("Value", &SharedStringList::Value);
}

const std::string& SharedStringList::Get(int index) const {
    // Static, so the returned reference outlives the call.
    static const std::string kEmpty;
    if (index < 0 || size_t(index) >= Value.size()) return kEmpty;
    return Value[size_t(index)];
}

void SharedStringList::Set(int index, std::string text) {
    assert(index >= 0 && "SharedStringList::Set: negative index");
    // Set(3) on a one-entry list makes four entries; growing can invalidate references from Get.
    if (size_t(index) >= Value.size()) Value.resize(size_t(index) + 1);
    Value[size_t(index)] = std::move(text);
}
