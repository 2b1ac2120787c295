/*
 * Moves pictures between files and RGBA Image objects by way of stb. LoadImageAsset puts a cache
 * by path over LoadImageFile and hands out PlaceholderImage for a file that failed; SavePng goes
 * the other way.
 */
#include "engine/render/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <map>
#include <memory>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kPlaceholderSize = 8;
constexpr int kChannels = 4;

}  // namespace

bool LoadImageFile(const std::string& path, Image& out, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // Asking for kChannels makes stb convert to RGBA, so the buffer holds w * h * 4 bytes;
    // channels receives the file's own count.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, kChannels);
    if (!pixels) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
        return false;
    }
    out = Image(w, h);
    std::memcpy(out.rgba.data(), pixels, out.rgba.size());
    stbi_image_free(pixels);
    ++out.version;
    return true;
}

const Image* PlaceholderImage() {
    static const std::unique_ptr<Image> image = [] {
        auto img = std::make_unique<Image>(kPlaceholderSize, kPlaceholderSize);
        for (int y = 0; y < kPlaceholderSize; ++y)
            for (int x = 0; x < kPlaceholderSize; ++x) {
                // Halving the coordinates gives squares of 2 x 2 pixels: in row 0, x = 0 and 1 are
                // magenta, 2 and 3 black.
                bool magenta = ((x / 2) + (y / 2)) % 2 == 0;
                uint8_t* p = img->Pixel(x, y);
                p[0] = magenta ? 255 : 0;
                p[1] = 0;
                p[2] = magenta ? 255 : 0;
                p[3] = 255;
            }
        img->version = 1;
        return img;
    }();
    return image.get();
}

const Image* LoadImageAsset(const std::string& path) {
    static std::map<std::string, std::unique_ptr<Image>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second ? it->second.get() : PlaceholderImage();
    auto image = std::make_unique<Image>();
    std::string why;
    if (!LoadImageFile(path, *image, &why)) {
        Log::Error(path + ": cannot read the texture (" + why + "); drawing a magenta placeholder");
        // The null entry remembers the failure, so a file repaired while the program runs is not
        // picked up.
        cache[path] = nullptr;
        return PlaceholderImage();
    }
    return (cache[path] = std::move(image)).get();
}

bool SavePng(const std::string& path, const Image& image) {
    // The writer reads width * height * 4 bytes, so a buffer of another size is refused; the
    // size_t casts keep the product from overflowing int.
    if (image.IsEmpty() || image.rgba.size() != size_t(image.width) * size_t(image.height) * kChannels) {
        Log::Error(path + ": cannot write an empty picture");
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, kChannels, image.rgba.data(),
                        image.width * kChannels)) {
        Log::Error(path + ": cannot write the PNG file");
        return false;
    }
    return true;
}

}  // namespace engine
