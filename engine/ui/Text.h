// Text: a UTF-8 string drawn in its UIRect from the shared glyph atlas, baked at the pixel
// size it is drawn (font size x canvas scale x the element's vertical scale), so it is crisp
// on any screen. The layout is redone only when the string, the box or a setting changes;
// moving the element only moves the cached glyphs.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class Font;
class Sprite;
struct AtlasGlyph;

class Text final : public Graphic {
public:
    static void RegisterType();
    // Labels are not touchable unless asked: a score over the play field must not eat presses.
    Text() { touchable = false; }

    std::string text;
    float fontSize = 36;  // em size in reference units
    UIAlignment alignment = UIAlignment::UpperLeft;
    bool wrap = true;  // break lines at spaces to fit the width
    // Shrink (in whole reference units, down to minFontSize) until the text fits the box.
    bool bestFit = false;
    float minFontSize = 10;
    float lineSpacing = 1;       // multiplies the font's line height
    const Font* font = nullptr;  // null: Font::Default()
    // A plate behind the words (a label over a busy or bright scene stays readable): the
    // laid-out block grown by platePadding reference units, in plateColor (alpha 0: none),
    // nine-sliced from plateSprite when it has borders, else a plain rectangle.
    const Sprite* plateSprite = nullptr;
    Color plateColor{0, 0, 0, 0};
    Vec2 platePadding{24, 8};

    // The font size used by the last layout (fontSize, or less under best fit).
    float appliedFontSize() const { return appliedSize_; }
    // The last layout, in screen pixels.
    const TextLayout& layout() const { return layout_; }

protected:
    void AppendQuads(std::vector<UIQuad>& out, const UIRect& rect, float groupAlpha) override;

private:
    struct DrawnGlyph {
        const AtlasGlyph* glyph;
        float x, baseline;  // from the box's top-left, pixels
    };
    struct Key {
        std::string text;
        Vec2 box;
        float pixelsPerUnit = 0, fontSize = 0, minFontSize = 0, lineSpacing = 0;
        UIAlignment alignment = UIAlignment::UpperLeft;
        bool wrap = false, bestFit = false;
        const Font* font = nullptr;
    };
    void AppendPlate(std::vector<UIQuad>& out, const UIRect& rect, const Box2& box, float alpha);
    bool KeyMatches(const Font& f, Vec2 box, float pixelsPerUnit) const;
    void Relayout(const Font& f, Vec2 box, float pixelsPerUnit);
    float FittingSize(const Font& f, Vec2 box, float pixelsPerUnit);

    Key key_;
    bool laidOut_ = false;
    float appliedSize_ = 0;
    float glyphScale_ = 1;  // drawn size / baked size (1 unless beyond the atlas's largest size)
    TextLayout layout_;
    std::vector<DrawnGlyph> drawn_;
};

}  // namespace engine
