// Base of a data asset of which one instance is used (the level loader). Instance gives the
// first loaded asset of type T, whether or not a scene refers to it, or nullptr when none is
// loaded.
#pragma once

#include <algorithm>

#include "engine/data/Asset.h"
#include "engine/data/AssetDatabase.h"

template <class T>
class SingletonAsset : public engine::Asset {
public:
    static T* Instance() {
        // A cached asset is "destroyed" when the data root changed and it is no longer loaded.
        std::vector<T*> all = engine::AssetDatabase::All<T>();
        if (!_instance || std::find(all.begin(), all.end(), _instance) == all.end())
            _instance = all.empty() ? nullptr : all.front();
        return _instance;
    }

protected:
    static inline T* _instance = nullptr;
};
