// Base of data assets: tuning settings, UI style, catalogues, themes, shared variables...
// Each is one JSON file under data/assets/ ({"type": "Settings", ...fields}), loaded once by
// the AssetDatabase and alive for the rest of the program; fields hold them as plain pointers.
#pragma once

#include <string>

namespace engine {

class Asset {
public:
    Asset() = default;
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    // The data path it was loaded from ("assets/tuning/Settings").
    const std::string& path() const { return path_; }
    // Its registered type name ("Settings").
    const std::string& typeName() const { return typeName_; }

    // Called once its fields are set from the file (an asset it refers to may still be
    // loading when the two refer to each other).
    virtual void OnLoad() {}

private:
    friend class AssetDatabase;
    std::string path_;
    std::string typeName_;
};

}  // namespace engine
