/*
 * Covers the way from a sprite's name to pixels on a shared atlas page. A name gives a Sprite, its
 * art makes a raster for the size asked, and the atlas hands back a texture and the area taken on
 * it. The atlas is also tried alone, for reuse of room and for overlaps, and bad entries must end
 * as missing sprites.
 */
#include "engine/render/Picture.h"
#include "engine/render/PngFile.h"
#include "engine/render/Sprite.h"
#include "engine/render/flat/SpriteArt.h"
#include "engine/render/flat/SpriteLibrary.h"
#include "support/EngineFixture.h"

namespace {

using SpriteTest = EngineFixture;

TEST_F(SpriteTest, EveryShippedSpriteRasterises) {
    std::vector<std::string> warnings;
    // Takes lines of whatever level, so any message logged while the sprites are drawn fails the
    // test.
    const Subscription listener =
        EngineLog::Listen([&](LogLevel, std::string_view line) { warnings.emplace_back(line); });

    for (const std::string& name : Engine::Get<SpriteLibrary>().Names()) {
        SpriteArt* art = Sprite(name).Art();
        ASSERT_TRUE(art) << name;
        EXPECT_TRUE(art->RasterFor({16, 16}).texture) << name;
    }
    // A frame is run before the check, so what is logged during it counts too.
    RunFrames();
    EXPECT_THAT(warnings, testing::IsEmpty());
}

TEST_F(SpriteTest, IsRasterisedAtLeastAsLargeAsItIsShown) {
    SpriteArt& art = *Sprite("star").Art();
    for (const float pixels : {20.0f, 100.0f, 700.0f}) {
        // The area is a share of the page, so this gives texels: for 100 pixels asked, from 100 to
        // 150 are accepted.
        const float side = art.RasterFor(Vector2(pixels)).uv.width * Atlas::PageSize;
        EXPECT_GE(side, pixels);
        EXPECT_LE(side, pixels * 1.5f);
    }
    // A size far beyond what a page holds must still give a texture.
    EXPECT_TRUE(art.RasterFor(Vector2(1e9f)).texture);
}

// A picture file is read again for each size, not kept decoded.
TEST_F(SpriteTest, PictureFileRasterisesAtEachSizeItIsShown) {
    // The PNG is written over this empty file below, at the same path.
    WriteContent("pictures/icon.png", "");
    const int width = 300, height = 150;
    Picture picture{width, height, std::vector<std::uint8_t>(std::size_t{4} * width * height, 255)};
    WritePng(picture, Scratch() / "content/pictures/icon.png", PngAlpha::Keep);

    SpriteArt& art = *Sprite("pictures/icon.png").Art();
    EXPECT_EQ(art.Size(), Vector2(width, height));
    for (const float pixels : {20.0f, 200.0f}) {
        const AtlasRegion raster = art.RasterFor(Vector2(pixels));
        ASSERT_TRUE(raster.texture) << pixels;
        EXPECT_GE(raster.uv.width * Atlas::PageSize, pixels);
    }
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// Room given back goes to the next picture of just its size; one of another size goes elsewhere.
TEST(AtlasTest, RoomGivenBackIsTakenByThePictureOfItsSize) {
    Atlas atlas(TextureFormat::Red8);
    const auto add = [&](int side) {
        return atlas.Add(side, side, std::vector<std::uint8_t>(std::size_t(side) * side));
    };
    // Two of one size, so that one stays in use while the other's room is given back.
    const AtlasRegion first = add(44), second = add(44);
    atlas.Remove(first);
    EXPECT_NE(add(60).uv, first.uv);
    EXPECT_EQ(add(44).uv, first.uv);
    // The freed room is taken again by now, and the room of the second must not be handed out
    // while it is held.
    EXPECT_NE(add(44).uv, second.uv);
}

TEST(AtlasTest, PicturesOfManyShapesShareAPageWithoutOverlapping) {
    Atlas atlas(TextureFormat::Red8);
    std::vector<AtlasRegion> regions;
    // Eleven heights, each of which took a row of the page's width of its own when rows were kept for a height.
    for (const int height : {16, 24, 32, 44, 60, 80, 108, 144, 200, 280, 400}) {
        // The widths are neither rising nor falling, which makes 33 pictures in mixed order.
        for (const int width : {30, 120, 60})
            regions.push_back(atlas.Add(width, height, std::vector<std::uint8_t>(std::size_t{1} * width * height)));
    }
    for (std::size_t a = 0; a < regions.size(); ++a) {
        EXPECT_EQ(regions[a].texture, regions[0].texture) << a;
        for (std::size_t b = 0; b < a; ++b) {
            const Rect& one = regions[a].uv;
            const Rect& other = regions[b].uv;
            // Two areas are apart when one ends before the other begins along either axis; shared
            // edges are allowed.
            const bool apart = one.x + one.width <= other.x || other.x + other.width <= one.x ||
                               one.y + one.height <= other.y || other.y + other.height <= one.y;
            EXPECT_TRUE(apart) << a << " overlaps " << b;
        }
    }
}

TEST_F(SpriteTest, BadEntriesAreMissingRatherThanFatal) {
    // The first two entries name each other in a circle, the file of "lost" is not written, and
    // that of "torn" breaks off inside its first tag.
    WriteContent("sprites/test.json",
                 R"({"ping": "pong", "pong": "ping", "lost": "lost.svg", "torn": "torn.svg", "letter": "emoji:Ж"})");
    WriteContent("sprites/torn.svg", "<svg");
    for (const char* name : {"ping", "lost", "torn", "letter", "unheard_of", "lost"}) {
        EXPECT_TRUE(Sprite(name).IsMissing()) << name;
        EXPECT_FALSE(Sprite::Find(name)) << name;
    }
    // Six names are looked up, one of them twice, yet only two errors are logged.
    EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(SpriteTest, OutlivesTheEngine) {
    const Sprite sprite("gold");
    const Vector2 size = sprite.Size();
    Restart();
    EXPECT_EQ(sprite.Size(), size);
}

}  // namespace
