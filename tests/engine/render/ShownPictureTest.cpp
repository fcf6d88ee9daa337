#include <filesystem>

#include "engine/core/Content.h"
#include "engine/render/Picture.h"
#include "engine/render/PngFile.h"
#include "engine/render/flat/Rasters.h"
#include "engine/render/flat/ShownPicture.h"
#include "support/EngineFixture.h"

namespace {

class ShownPictureTest : public EngineFixture {
protected:
    ShownPictureTest() {
        const Picture picture{300, 150, std::vector<std::uint8_t>(std::size_t{4} * 300 * 150, 255)};
        WriteContent("pictures/icon.png", "");
        WritePng(picture, Scratch() / "content/pictures/icon.png", PngAlpha::Keep);
        _listener = EngineLog::Listen([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) warnings.emplace_back(line);
        });
    }

    std::vector<std::string> warnings;

private:
    Subscription _listener;
};

// Nothing is decoded on the spot; all who show it at about that size share one decoding, and its texture goes with
// the last of them.
TEST_F(ShownPictureTest, IsDecodedOnceOnAWorkerAtItsSizeAndGoesWithItsLastHolder) {
    std::shared_ptr<ShownPicture> first = ShownPicture::Want("pictures/icon.png", Vector2(90, 45));
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->IsSettled());
    EXPECT_FALSE(first->GetSprite());
    std::shared_ptr<ShownPicture> second = ShownPicture::Want("pictures/icon.png", Vector2(100, 50));
    EXPECT_EQ(second, first);
    int told = 0;
    first->WhenSettled([&] { ++told; });
    second->WhenSettled([&] { ++told; });

    RunFrames();
    EXPECT_EQ(told, 2);
    ASSERT_TRUE(first->GetSprite());
    EXPECT_EQ(first->GetSprite().Size(), Vector2(first->Side(), first->Side() / 2));
    EXPECT_GE(first->Side(), 100);
    EXPECT_LT(first->Side(), 150);
    first->WhenSettled([&] { ++told; });
    EXPECT_EQ(told, 3) << "settled: at once";

    // Larger than the file: the file's own size.
    const std::shared_ptr<ShownPicture> large = ShownPicture::Want("pictures/icon.png", Vector2(900));
    EXPECT_NE(large, first);
    RunFrames();
    EXPECT_EQ(large->GetSprite().Size(), Vector2(300, 150));

    // Let go by the last, its room on the page goes to the next picture of its size.
    const Rect room = first->GetSprite().TextureArea();
    first.reset();
    second.reset();
    const std::shared_ptr<ShownPicture> again = ShownPicture::Want("pictures/icon.png", Vector2(100, 50));
    EXPECT_FALSE(again->IsSettled()) << "decoded anew once let go";
    RunFrames();
    EXPECT_EQ(again->GetSprite().TextureArea(), room);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    EXPECT_THAT(warnings, testing::IsEmpty());
}

// A damaged file settles without a texture and one warning, no error; one let go before its decoding came, or one
// with no file, calls nobody.
TEST_F(ShownPictureTest, ThatCannotBeDecodedOrIsLetGoSettlesQuietly) {
    WriteContent("pictures/torn.png", "");
    std::filesystem::copy_file(Scratch() / "content/pictures/icon.png", Scratch() / "content/pictures/torn.png",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::resize_file(Scratch() / "content/pictures/torn.png", 60);
    EXPECT_FALSE(ShownPicture::Want("pictures/none.png", Vector2(50)));

    const std::shared_ptr<ShownPicture> torn = ShownPicture::Want("pictures/torn.png", Vector2(50));
    bool tornSettled = false, dropSettled = false;
    torn->WhenSettled([&] { tornSettled = true; });
    std::shared_ptr<ShownPicture> dropped = ShownPicture::Want("pictures/icon.png", Vector2(50));
    dropped->WhenSettled([&] { dropSettled = true; });
    dropped.reset();

    testing::internal::CaptureStderr();
    RunFrames(2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the picture library's own complaint";
    EXPECT_TRUE(tornSettled);
    EXPECT_FALSE(torn->GetSprite());
    EXPECT_FALSE(dropSettled);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// Read and shrunk a row at a time, a picture comes out as the whole one shrunk does, to within rounding: one with
// odd sides, shrunk and not, and a shipped icon of 16 bits a channel.
TEST_F(ShownPictureTest, ARowByRowReadMatchesTheWholePictureShrunk) {
    Picture odd{301, 157, std::vector<std::uint8_t>(std::size_t{4} * 301 * 157)};
    for (int y = 0; y < odd.height; ++y)
        for (int x = 0; x < odd.width; ++x) {
            std::uint8_t* pixel = &odd.pixels[std::size_t{4} * (y * odd.width + x)];
            pixel[0] = static_cast<std::uint8_t>(x), pixel[1] = static_cast<std::uint8_t>(3 * y);
            pixel[2] = static_cast<std::uint8_t>(x * y), pixel[3] = static_cast<std::uint8_t>(x % 2 ? 255 : 40);
        }
    WritePng(odd, Scratch() / "odd.png", PngAlpha::Keep);
    const std::filesystem::path icon = *Content::Find("crosspromo/noodle_rush/icon.png");
    const struct {
        std::filesystem::path file;
        int side;
    } reads[] = {{Scratch() / "odd.png", 108}, {Scratch() / "odd.png", 400}, {icon, 108}, {icon, 1020}};
    for (const auto& [file, side] : reads) {
        SCOPED_TRACE(file.filename().string() + " within " + std::to_string(side));
        const Picture expected = Rasters::WithinSide(ReadPng(file), side);
        const Picture read = ReadPngWithin(file, side);
        ASSERT_EQ(read.width, expected.width);
        ASSERT_EQ(read.height, expected.height);
        int off = 0;
        for (std::size_t at = 0; at < read.pixels.size(); ++at)
            off = std::max(off, std::abs(read.pixels[at] - expected.pixels[at]));
        EXPECT_LE(off, 2);
    }
}

}  // namespace
