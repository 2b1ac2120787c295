/*
 * Links signal assets to callbacks set up in scene data. Enabling a listener registers its Heard
 * method on the signal and disabling removes it, so a disabled listener does not respond. The int
 * and bool listeners wrap the raised value in a MethodArg and pass it to InvokeWithValue, which
 * decides entry by entry what argument to hand over.
 */
#include "game/core/signals/SignalListeners.h"

#include "engine/data/Reflect.h"

namespace {

template <class L>
void RegisterListener(const char* name) {
    engine::Reflect<L>(name).Field("signal", &L::signal).Required().Field("response", &L::response);
}

}  // namespace

void GameSignalListener::RegisterType() { RegisterListener<GameSignalListener>("GameSignalListener"); }
void IntSignalListener::RegisterType() { RegisterListener<IntSignalListener>("IntSignalListener"); }
void BoolSignalListener::RegisterType() { RegisterListener<BoolSignalListener>("BoolSignalListener"); }

// The count is taken once, so entries added by a called method wait for the next raise; the second
// test guards against a list that shrinks meanwhile.
void InvokeWithValue(const engine::Callback& callback, const engine::MethodArg& value) {
    size_t count = callback.size();
    for (size_t i = 0; i < count && i < callback.entries().size(); ++i) {
        const engine::Callback::Entry& e = callback.entries()[i];
        engine::Component* c = e.target.Get();
        if (!c || !e.method || !e.type) continue;
        // With 7 raised, a method taking an int gets 7, while one taking a bool gets the constant
        // stored in its entry.
        const engine::MethodArg& arg = e.method->argKind() == value.kind ? value : e.arg;
        e.method->Invoke(e.type->FromComponent(c), arg);
    }
}

void GameSignalListener::OnEnable() { signal->Register(this, &GameSignalListener::Heard); }
void GameSignalListener::OnDisable() { signal->Unregister(this, &GameSignalListener::Heard); }

void IntSignalListener::OnEnable() { signal->Register(this, &IntSignalListener::Heard); }
void IntSignalListener::OnDisable() { signal->Unregister(this, &IntSignalListener::Heard); }
void IntSignalListener::Heard(int value) {
    engine::MethodArg arg;
    // The kind must agree with the member filled in, as InvokeWithValue matches methods by kind
    // alone.
    arg.kind = engine::MethodArg::Kind::Int;
    arg.i = value;
    InvokeWithValue(response, arg);
}

void BoolSignalListener::OnEnable() { signal->Register(this, &BoolSignalListener::Heard); }
void BoolSignalListener::OnDisable() { signal->Unregister(this, &BoolSignalListener::Heard); }
void BoolSignalListener::Heard(bool value) {
    engine::MethodArg arg;
    arg.kind = engine::MethodArg::Kind::Bool;
    arg.b = value;
    InvokeWithValue(response, arg);
}
