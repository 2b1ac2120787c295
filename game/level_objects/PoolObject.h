// One pool of the PoolManager: what it holds copies of, how many are made up front, and its name.
#pragma once
#include <functional>
#include <string>

#include "engine/data/Templates.h"

namespace engine {
class SceneObject;
}

struct PoolObject {
    static void RegisterType();

    engine::TemplateRef _templateObject;
    int BaseCardinality = 50;  // copies created when the scene starts
    bool Extensible = false;   // an empty pool creates further copies on demand
    bool Verbose = false;      // not read
    std::string tag = "default";
    // Makes one copy when the pool is set up in code (tests, benchmarks) instead of from a
    // template; used only when set. Not data.
    std::function<engine::SceneObject*()> factory;
};
