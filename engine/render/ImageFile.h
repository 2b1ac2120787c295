// Image files: textures read with stb_image (PNG, JPEG, BMP, TGA) and PNG writing for
// screenshots. A texture that cannot be read is reported once and replaced by a magenta
// checkerboard, so the picture shows the fault and the program goes on.
#pragma once

#include <string>

#include "engine/core/Image.h"

namespace engine {

// false (with the reason) when the file is missing or not an image.
bool LoadImageFile(const std::string& path, Image& out, std::string* error = nullptr);
// The image of a file, loaded once and kept for the life of the program; never null. A
// missing or broken file logs one error line naming it and gives the placeholder.
const Image* LoadImageAsset(const std::string& path);
// Magenta and black checkerboard.
const Image* PlaceholderImage();

// Writes an RGBA PNG; logs one error line naming the file and returns false on failure.
bool SavePng(const std::string& path, const Image& image);

}  // namespace engine
