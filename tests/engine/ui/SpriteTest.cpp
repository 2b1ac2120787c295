/*
 * Checks how sprites load from SVG and PNG files, how they are rasterised for the size they are
 * drawn at, and which quads the UI images turn into. A test writes its pictures into a scratch
 * data root, loads them through Sprite::Load, puts them on an element of the UIScene canvas and
 * runs frames, then reads the quads in the UI draw list. Frames are headless until a test calls
 * SetRendering(true), so raster checks on drawn quads need that call first. The data root is
 * shared state, swapped in by the fixture's constructor and put back by its destructor.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "UITestScene.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureImage.h"
#include "engine/ui/UIResources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace uitest {
namespace {

namespace fs = std::filesystem;

// A private data root with sprites written by the test (sprites are cached by path for the
// program's life, so each test uses names of its own).
class SpriteTest : public UIScene {
protected:
    // The members are built before this body runs, so oldRoot_ holds the previous root and root_
    // is ready when the switch happens.
    SpriteTest() : oldRoot_(UIResources::dataRoot()) { UIResources::SetDataRoot(root_.string()); }
    ~SpriteTest() override { UIResources::SetDataRoot(oldRoot_); }
    void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }
    // With an empty slice the data-slice attribute is left out altogether, which gives a sprite
    // with no borders. The rectangle fills the picture with opaque red, so a pixel well inside has
    // a known colour.
    static std::string Svg(const std::string& slice, int w = 120, int h = 60) {
        std::string attr = slice.empty() ? "" : " data-slice=\"" + slice + "\"";
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
               std::to_string(h) + "\"" + attr + "><rect width=\"100%\" height=\"100%\" fill=\"#ff0000\"/></svg>";
    }
    std::string oldRoot_;
    kbtest::ScratchDir scratch_{"kb_sprite_test"};
    // Must stay declared after scratch_, because members are initialised in declaration order and
    // this one reads scratch_.path().
    const fs::path root_ = scratch_.path();
};

TEST_F(SpriteTest, SizeAndNineSliceBordersComeFromTheSvg) {
    struct Case {
        const char* name;
        std::string slice;
        UIBorder expected;  // left, bottom, right, top
    };
    // data-slice lists its values in the CSS order top, right, bottom, left, while UIBorder starts
    // at the left and goes by the bottom. Two values mean top and bottom, then the sides: "10 20"
    // gives {20, 10, 20, 10}. With three, "1 2 3" is top 1, sides 2, bottom 3, so {2, 3, 2, 1}.
    const Case cases[] = {
        {"one.svg", "12", {12, 12, 12, 12}},  {"two.svg", "10 20", {20, 10, 20, 10}},
        {"three.svg", "1 2 3", {2, 3, 2, 1}}, {"four.svg", "1 2 3 4", {4, 3, 2, 1}},
        {"none.svg", "", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Write(c.name, Svg(c.slice));
        const Sprite* s = Sprite::Load(c.name);
        ASSERT_TRUE(s->IsValid()) << c.name;
        EXPECT_EQ(s->size(), Vec2(120, 60)) << c.name;
        EXPECT_EQ(s->border(), c.expected) << c.name;
    }
    // Compares pointers, not contents: a second load of the same path has to return the same
    // object.
    EXPECT_EQ(Sprite::Load("one.svg"), Sprite::Load("one.svg")) << "loaded once, by path";

    const Sprite* button = Sprite::Load(std::string(KB_SOURCE_DATA_DIR) + "/sprites/ui/button.svg");
    ASSERT_TRUE(button->IsValid());
    EXPECT_EQ(button->border(), UIBorder(40, 40, 40, 40));
}

TEST_F(SpriteTest, RastersAreMadeOncePerSizeBucket) {
    Write("raster.svg", Svg(""));
    const Sprite* s = Sprite::Load("raster.svg");
    const Image* a = s->RasterFor({100, 50});
    ASSERT_NE(a, nullptr);
    Vec2 bucket = Sprite::BucketFor({100, 50});
    EXPECT_EQ(a->width, int(bucket.x));
    EXPECT_EQ(a->height, int(bucket.y));
    // The bucket may round the width up but not down: for 100 it has to lie between 100 and 110,
    // so the raster is not enlarged when drawn.
    EXPECT_GE(bucket.x, 100);
    EXPECT_LE(bucket.x, 100 * 1.1f) << "close to the drawn size, so it stays crisp";
    const uint8_t* centre = a->Pixel(a->width / 2, a->height / 2);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 0);
    EXPECT_EQ(centre[3], 255);

    EXPECT_EQ(s->RasterFor({101, 51}), a) << "same bucket, same raster";
    EXPECT_EQ(s->rasterCount(), 1);
    // A much larger size adds a second raster to the sprite.
    const Image* big = s->RasterFor({400, 200});
    EXPECT_NE(big, a);
    EXPECT_EQ(big->width, int(Sprite::BucketFor({400, 200}).x));
    EXPECT_EQ(s->rasterCount(), 2);
}

TEST_F(SpriteTest, ImagesRasteriseAtTheirDrawnSizeAndNotEveryFrame) {
    Write("drawn.svg", Svg("", 64, 64));
    UIImage* image = ImageAt("image", nullptr, {540, 960}, {200, 100});
    image->sprite = Sprite::Load("drawn.svg");
    Frame();
    const auto& quads = ui().drawList().quads;
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].image, nullptr) << "a headless frame rasterises nothing";
    EXPECT_EQ(image->sprite->rasterCount(), 0);

    Engine::Get().SetRendering(true);
    Frame();
    // The second frame at an unchanged size would raise the count to 2 if rasters were made per
    // frame.
    Frame();
    ASSERT_EQ(quads.size(), 1u);
    ASSERT_NE(quads[0].image, nullptr);
    EXPECT_EQ(quads[0].image->width, int(Sprite::BucketFor({200, 100}).x));
    EXPECT_EQ(image->sprite->rasterCount(), 1);

    // Halving the screen from 1080x1920 halves the drawn size too, so the 200x100 element now
    // covers 100x50 pixels and needs a raster from a smaller bucket.
    Input::SetScreenSize({540, 960});
    Frame();
    Frame();
    ASSERT_EQ(ui().drawList().quads.size(), 1u);
    EXPECT_EQ(ui().drawList().quads[0].image->width, int(Sprite::BucketFor({100, 50}).x)) << "re-rasterised";
    EXPECT_EQ(image->sprite->rasterCount(), 2);

    image->type = UIImage::Type::Sliced;  // no borders: drawn like a simple image
    Frame();
    EXPECT_EQ(ui().drawList().quads.size(), 1u);
}

TEST_F(SpriteTest, SlicedImagesRasteriseAtNativeSizeSoBordersStayCrisp) {
    Write("sliced.svg", Svg("10", 40, 40));
    UIImage* image = ImageAt("image", nullptr, {540, 960}, {400, 100});
    image->sprite = Sprite::Load("sliced.svg");
    image->type = UIImage::Type::Sliced;
    Engine::Get().SetRendering(true);
    Frame();
    const auto& quads = ui().drawList().quads;
    ASSERT_EQ(quads.size(), 9u);
    // The raster follows the sprite's own 40x40 size and not the 400x100 element. Stretching the
    // whole picture to 400 would make the 10 unit border 100 wide.
    EXPECT_EQ(quads[0].image->width, int(Sprite::BucketFor({40, 40}).x));
    EXPECT_EQ(quads[0].max.x - quads[0].min.x, 10) << "the corner is drawn at its own size";
}

TEST_F(SpriteTest, MissingOrBrokenSpritesAreMagentaAndReportedOnce) {
    Write("broken.svg", "this is not an svg at all");
    // Has to exist before the first Load, since the errors are logged while loading and the counts
    // below start from an empty list.
    kbtest::LogCapture log;
    const Sprite* missing = Sprite::Load("sprites/ui/does-not-exist.svg");
    EXPECT_FALSE(missing->IsValid());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors().back().find("does-not-exist.svg"), std::string::npos) << log.errors().back();
    const Sprite* broken = Sprite::Load("broken.svg");
    EXPECT_FALSE(broken->IsValid());
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_NE(log.errors().back().find("broken.svg"), std::string::npos) << log.errors().back();

    UIImage* a = ImageAt("a", nullptr, {300, 300}, {100, 100});
    UIImage* b = ImageAt("b", nullptr, {600, 600}, {100, 100});
    // Loading the missing path again must not log again, which the count after the frames also
    // covers.
    a->sprite = Sprite::Load("sprites/ui/does-not-exist.svg");
    b->sprite = broken;
    // The placeholder replaces the image's colour but keeps its alpha, so b is expected as half
    // transparent magenta.
    b->color.a = 0.5f;
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(log.errors().size(), 2u) << "drawing a placeholder reports nothing more";
    const auto& quads = ui().drawList().quads;
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, Color::Magenta());
    EXPECT_EQ(quads[1].color, Color::Magenta().WithAlpha(0.5f));
    EXPECT_EQ(quads[0].image, nullptr);
}

TEST_F(SpriteTest, PreserveAspectAndNativeSize) {
    Write("wide.svg", Svg("", 200, 100));
    UIImage* image = ImageAt("image", nullptr, {540, 960}, {300, 300});
    image->sprite = Sprite::Load("wide.svg");
    image->preserveAspect = true;
    Frame();
    const UIQuad& q = ui().drawList().quads.at(0);
    // A 2:1 sprite in a 300x300 box shrinks to 300x150 around the centre (540, 960): x runs from
    // 540 - 150 to 540 + 150, y from 960 - 75 to 960 + 75.
    EXPECT_EQ(q.min, Vec2(390, 885));
    EXPECT_EQ(q.max, Vec2(690, 1035));

    image->SizeToSprite();
    Frame();
    EXPECT_EQ(image->rect()->size(), Vec2(200, 100));
}

TEST_F(SpriteTest, PngSpritesAreTheirOwnPixels) {
    const int w = 6, h = 3;
    std::vector<uint8_t> rgba(size_t(w * h * 4));
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 10;
        rgba[i + 1] = 200;
        rgba[i + 2] = 30;
        rgba[i + 3] = 255;
    }
    // The last argument is the stride in bytes, four per pixel with no padding between rows.
    ASSERT_TRUE(stbi_write_png((root_ / "photo.png").c_str(), w, h, 4, rgba.data(), w * 4));
    const Sprite* s = Sprite::Load("photo.png");
    ASSERT_TRUE(s->IsValid());
    EXPECT_FALSE(s->IsVector());
    EXPECT_EQ(s->size(), Vec2(6, 3));
    const Image* a = s->RasterFor({600, 300});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 6) << "a PNG is not re-rasterised";
    // The last pixel of the last row, so a wrong stride or a short read would show here.
    EXPECT_EQ(a->Pixel(5, 2)[1], 200);
    EXPECT_EQ(s->RasterFor({10, 10}), a);
}

TEST_F(SpriteTest, TextureImagesShowTheirPicture) {
    Image picture(200, 100);
    TextureImage* t = Element("video", nullptr, {540, 960}, {300, 300})->sceneObject()->AddComponent<TextureImage>();
    // The component holds a plain pointer to the local picture, which therefore has to live
    // through the frames that draw it.
    t->texture = &picture;
    t->uvMin = {0, 0.5f};
    t->uvMax = {1, 1};  // the lower half: 200 x 50, so 4:1
    t->preserveAspect = true;
    Frame();
    ASSERT_EQ(ui().drawList().quads.size(), 1u);
    const UIQuad& q = ui().drawList().quads[0];
    EXPECT_EQ(q.image, &picture);
    EXPECT_EQ(q.uvMin, Vec2(0, 0.5f));
    // The aspect comes from the part inside the UV range, not from the whole 2:1 picture: 300 wide
    // at 4:1 is 75 high.
    EXPECT_EQ(q.max - q.min, Vec2(300, 75));
    t->texture = nullptr;
    Frame();
    EXPECT_EQ(ui().drawList().quads.at(0).image, nullptr) << "no picture: a plain rectangle";
}

}  // namespace
}  // namespace uitest
