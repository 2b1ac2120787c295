// The SVG reader on any text: no crash, and a document it accepts rasterises at a small size.
#include <string>

#include "FuzzSupport.h"
#include "engine/ui/SvgDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::SvgDocument svg;
    std::string error;
    if (!svg.Parse(kbfuzz::AsText(data, size), error)) return 0;
    engine::Image image;
    svg.Rasterize(32, 32, image, error);
    return 0;
}
