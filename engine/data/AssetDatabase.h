// Loads data assets by data path, once each: the same path always gives the same instance,
// never freed while the program runs. Bad files are reported (DataError) and give nullptr.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/data/Asset.h"

namespace engine {

class AssetDatabase {
public:
    // "assets/tuning/Settings" -> the asset of data/assets/tuning/Settings.json, or nullptr
    // (reported) when the file is missing or bad or holds another type.
    template <class T>
    static T* Load(std::string_view path) {
        Asset* a = Load(path);
        if (!a) return nullptr;
        T* t = dynamic_cast<T*>(a);
        if (!t) ReportWrongType(*a, TypeLabel(typeid(T)));
        return t;
    }
    static Asset* Load(std::string_view path);
    // Loads every asset file under data/<dir>/ (recursively, in path order).
    static std::vector<Asset*> LoadAll(std::string_view dir);
    // Every loaded asset of type T (or derived), in path order.
    template <class T>
    static std::vector<T*> All() {
        std::vector<T*> out;
        for (Asset* a : Loaded())
            if (T* t = dynamic_cast<T*>(a)) out.push_back(t);
        return out;
    }
    static std::vector<Asset*> Loaded();

    // Load without reporting a missing file (the caller reports it where it was referred to).
    static Asset* LoadIfPresent(std::string_view path, bool& missing);

private:
    static void ReportWrongType(const Asset& asset, const std::string& wanted);
    static std::string TypeLabel(const std::type_info& type);
};

}  // namespace engine
