#include "engine/render/Sprite.h"
#include "engine/render/flat/SpriteArt.h"
#include "engine/render/flat/SpriteLibrary.h"
#include "support/EngineFixture.h"

namespace {

using SpriteTest = EngineFixture;

TEST_F(SpriteTest, EveryShippedSpriteRasterises) {
    std::vector<std::string> warnings;
    const Subscription listener =
        EngineLog::Listen([&](LogLevel, std::string_view line) { warnings.emplace_back(line); });

    for (const std::string& name : Engine::Get<SpriteLibrary>().Names()) {
        SpriteArt* art = Sprite(name).Art();
        ASSERT_TRUE(art) << name;
        EXPECT_TRUE(art->RasterFor({16, 16}).texture) << name;
    }
    RunFrames();
    EXPECT_THAT(warnings, testing::IsEmpty());
}

TEST_F(SpriteTest, IsRasterisedAtLeastAsLargeAsItIsShown) {
    SpriteArt& art = *Sprite("star").Art();
    for (const float pixels : {20.0f, 100.0f, 700.0f}) {
        const float side = art.RasterFor(Vector2(pixels)).uv.width * Atlas::PageSize;
        EXPECT_GE(side, pixels);
        EXPECT_LE(side, pixels * 1.5f);
    }
    EXPECT_TRUE(art.RasterFor(Vector2(1e9f)).texture);
}

TEST_F(SpriteTest, BadEntriesAreMissingRatherThanFatal) {
    WriteContent("sprites/test.json",
                 R"({"ping": "pong", "pong": "ping", "lost": "lost.svg", "torn": "torn.svg", "letter": "emoji:Ж"})");
    WriteContent("sprites/torn.svg", "<svg");
    for (const char* name : {"ping", "lost", "torn", "letter", "unheard_of", "lost"}) {
        EXPECT_TRUE(Sprite(name).IsMissing()) << name;
        EXPECT_FALSE(Sprite::Find(name)) << name;
    }
    EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(SpriteTest, OutlivesTheEngine) {
    const Sprite sprite("gold");
    const Vector2 size = sprite.Size();
    Restart();
    EXPECT_EQ(sprite.Size(), size);
}

}  // namespace
