// Project-wide settings from data/project.json: tags, the 32 layer names, the layer
// collision matrix and the scene build list.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

constexpr int kLayerCount = 32;

struct ProjectSettings {
    std::vector<std::string> tags{"Untagged"};
    std::array<std::string, kLayerCount> layers{"Default"};
    // collides[a] bit b: layers a and b collide. Symmetric; all on by default.
    std::array<uint32_t, kLayerCount> collides = DefaultMatrix();
    // Scene names in build order; scene files are data/scenes/<name>.json.
    std::vector<std::string> buildList;

    static std::array<uint32_t, kLayerCount> DefaultMatrix() {
        std::array<uint32_t, kLayerCount> m{};
        m.fill(0xFFFFFFFFu);
        return m;
    }
    bool LayersCollide(int a, int b) const { return (collides[size_t(a)] >> b) & 1u; }
    void SetLayersCollide(int a, int b, bool on) {
        if (on) {
            collides[size_t(a)] |= 1u << b;
            collides[size_t(b)] |= 1u << a;
        } else {
            collides[size_t(a)] &= ~(1u << b);
            collides[size_t(b)] &= ~(1u << a);
        }
    }
    bool HasTag(std::string_view tag) const {
        for (const auto& t : tags)
            if (t == tag) return true;
        return false;
    }
};

// Layer names and masks of the current project.
class LayerMask {
public:
    // -1 when the name is not a layer.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    // Mask of the named layers; unknown names are reported once and ignored.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static uint32_t GetMask(const std::vector<std::string>& names);
    static constexpr uint32_t kAll = 0xFFFFFFFFu;
};

}  // namespace engine
