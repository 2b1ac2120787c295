// Scene-data wiring of signal assets: a listener component registers on its signal while
// enabled and calls its response entries when the signal is raised. For IntSignal and
// BoolSignal, an entry whose method takes an argument of the signal's kind gets the raised
// value; other entries get their constant argument.
#pragma once

#include "engine/data/Callback.h"
#include "engine/scene/Component.h"
#include "game/core/signals/ValueSignal.h"

class GameSignalListener : public engine::Component {
public:
    GameSignal* signal = nullptr;  // required
    engine::Callback response;

    static void RegisterType();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Heard() { response.Invoke(); }
};

class IntSignalListener : public engine::Component {
public:
    IntSignal* signal = nullptr;  // required
    engine::Callback response;

    static void RegisterType();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Heard(int value);
};

class BoolSignalListener : public engine::Component {
public:
    BoolSignal* signal = nullptr;  // required
    engine::Callback response;

    static void RegisterType();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Heard(bool value);
};

// Calls every entry of callback; entries taking an argument of value's kind receive value.
void InvokeWithValue(const engine::Callback& callback, const engine::MethodArg& value);
