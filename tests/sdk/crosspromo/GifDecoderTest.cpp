#include <gmock/gmock.h>

#include <initializer_list>
#include <map>
#include <string>

#include "sdk/crosspromo/gif/GifDecoder.h"
#include "sdk/crosspromo/view/IconDisplay.h"

namespace Helvanta::CrossPromo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes small GIF files by hand, with a four-colour palette (red, green, blue, white) and codes that never grow past
// three bits, so each test says exactly which bytes the decoder meets.
class GifWriter {
public:
    explicit GifWriter(int width, int height, std::string version = "GIF89a") {
        Append(version);
        Word(width);
        Word(height);
        _bytes.insert(_bytes.end(), {0x81, 0, 0});  // a global table of 4 colours
        _bytes.insert(_bytes.end(), {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
    }

    GifWriter& Control(int delay, int disposal, int transparent = -1) {
        const std::uint8_t flags = static_cast<std::uint8_t>(disposal | (transparent >= 0 ? 1 : 0));
        _bytes.insert(_bytes.end(), {0x21, 0xF9, 4, flags});
        Word(delay);
        _bytes.insert(_bytes.end(), {static_cast<std::uint8_t>(std::max(transparent, 0)), 0});
        return *this;
    }

    GifWriter& LoopCount() {
        _bytes.insert(_bytes.end(), {0x21, 0xFF, 11});
        Append("NETSCAPE2.0");
        _bytes.insert(_bytes.end(), {3, 1, 0, 0, 0});
        return *this;
    }

    // Indices row by row, left to right.
    GifWriter& Image(int left, int top, int width, int height, const std::vector<int>& indices,
                     bool interlaced = false) {
        _bytes.push_back(0x2C);
        Word(left);
        Word(top);
        Word(width);
        Word(height);
        _bytes.push_back(interlaced ? 0x40 : 0);
        _bytes.push_back(2);  // minimum code size: clear 4, end 5, three-bit codes
        Bytes data;
        int bits = 0, pending = 0, sinceClear = 0;
        auto code = [&](int value) {
            pending |= value << bits;
            bits += 3;
            while (bits >= 8) {
                data.push_back(static_cast<std::uint8_t>(pending));
                pending >>= 8;
                bits -= 8;
            }
        };
        code(4);
        for (const int index : indices) {
            if (sinceClear == 2) {
                code(4);
                sinceClear = 0;
            }
            code(index);
            ++sinceClear;
        }
        code(5);
        if (bits > 0) data.push_back(static_cast<std::uint8_t>(pending));
        for (std::size_t at = 0; at < data.size(); at += 255) {
            const std::size_t size = std::min<std::size_t>(255, data.size() - at);
            _bytes.push_back(static_cast<std::uint8_t>(size));
            _bytes.insert(_bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                          data.begin() + static_cast<std::ptrdiff_t>(at + size));
        }
        _bytes.push_back(0);
        return *this;
    }

    // An image block whose data is given as it is, sub-blocks and all.
    GifWriter& RawImage(int width, int height, const Bytes& data) {
        _bytes.push_back(0x2C);
        Word(0);
        Word(0);
        Word(width);
        Word(height);
        _bytes.push_back(0);
        _bytes.insert(_bytes.end(), data.begin(), data.end());
        return *this;
    }

    Bytes End() {
        _bytes.push_back(0x3B);
        return _bytes;
    }

private:
    void Word(int value) { _bytes.insert(_bytes.end(), {std::uint8_t(value & 255), std::uint8_t(value >> 8)}); }
    void Append(std::string_view text) { _bytes.insert(_bytes.end(), text.begin(), text.end()); }

    Bytes _bytes;
};

// Packs codes of the given widths least significant bit first, as an image's data stores them.
Bytes PackCodes(const std::vector<std::pair<int, int>>& codes) {
    Bytes data;
    std::uint32_t pending = 0;
    int bits = 0;
    for (const auto [value, width] : codes) {
        pending |= static_cast<std::uint32_t>(value) << bits;
        for (bits += width; bits >= 8; bits -= 8, pending >>= 8) data.push_back(static_cast<std::uint8_t>(pending));
    }
    if (bits > 0) data.push_back(static_cast<std::uint8_t>(pending));
    return data;
}

// The minimum code size, then the packed codes in sub-blocks of up to 255 bytes, then whatever the case needs after
// them.
Bytes ImageData(int minimumSize, const Bytes& codes, const Bytes& after) {
    Bytes data = {static_cast<std::uint8_t>(minimumSize)};
    for (std::size_t at = 0; at < codes.size(); at += 255) {
        const std::size_t size = std::min<std::size_t>(255, codes.size() - at);
        data.push_back(static_cast<std::uint8_t>(size));
        data.insert(data.end(), codes.begin() + static_cast<std::ptrdiff_t>(at),
                    codes.begin() + static_cast<std::ptrdiff_t>(at + size));
    }
    data.insert(data.end(), after.begin(), after.end());
    return data;
}

constexpr GifColor Red{255, 0, 0, 255}, Green{0, 255, 0, 255}, Blue{0, 0, 255, 255}, White{255, 255, 255, 255},
    Clear{0, 0, 0, 0};
constexpr int RestoreBackground = 8, ReturnToPrevious = 12, DoNotDispose = 4;

// The canvas as the player sees it, top row first.
std::vector<GifColor> TopDown(const GifImage& image) {
    std::vector<GifColor> pixels;
    for (int y = image.height - 1; y >= 0; --y)
        for (int x = 0; x < image.width; ++x) pixels.push_back((*image.rawImage)[y * image.width + x]);
    return pixels;
}

std::vector<std::vector<GifColor>> AllFrames(Bytes file) {
    GifDecoder decoder(std::move(file));
    std::vector<std::vector<GifColor>> frames;
    while (const GifImage* image = decoder.NextImage()) frames.push_back(TopDown(*image));
    return frames;
}

std::string ErrorOf(Bytes file) {
    try {
        AllFrames(std::move(file));
    } catch (const GifError& error) {
        return error.what();
    }
    return "";
}

TEST(GifDecoderTest, ReportsWhatIsWrongWithTheHeader) {
    EXPECT_EQ(ErrorOf({}), "Invalid data");
    EXPECT_EQ(ErrorOf(Bytes(12, 'G')), "Invalid data");
    EXPECT_EQ(ErrorOf(GifWriter(2, 2, "GIF88a").End()), "Unsupported GIF version");
    Bytes stray = GifWriter(2, 2).End();
    stray.back() = 0x42;
    EXPECT_EQ(ErrorOf(stray), "Unexpected block type");
    // A header without a colour table, then the end: no frame, no error.
    const Bytes empty = {'G', 'I', 'F', '8', '7', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B};
    EXPECT_THAT(AllFrames(empty), testing::IsEmpty());
}

TEST(GifDecoderTest, FramesCarryTheDelayAndTransparencyOfTheLastControlBlock) {
    GifDecoder decoder(GifWriter(2, 1)
                           .LoopCount()
                           .Control(10, DoNotDispose, 0)
                           .Image(0, 0, 2, 1, {0, 1})
                           .Image(0, 0, 2, 1, {2, 0})
                           .End());
    const GifImage first = decoder.NextImage()->Clone();
    EXPECT_EQ(first.delayInMilliseconds, 100);
    EXPECT_THAT(TopDown(first), testing::ElementsAre(Clear, Green));
    // No control block of its own: the same delay, and index 0 is still transparent.
    const GifImage* second = decoder.NextImage();
    EXPECT_EQ(second->delayInMilliseconds, 100);
    EXPECT_THAT(TopDown(*second), testing::ElementsAre(Blue, Green));
    EXPECT_EQ(decoder.NextImage(), nullptr);
    // The clone kept its own pixels.
    EXPECT_THAT(TopDown(first), testing::ElementsAre(Clear, Green));
}

TEST(GifDecoderTest, DisposalPreparesTheCanvasForTheNextImage) {
    const Bytes file = GifWriter(2, 1)
                           .Control(5, DoNotDispose)
                           .Image(0, 0, 2, 1, {0, 0})
                           .Control(5, RestoreBackground)
                           .Image(1, 0, 1, 1, {1})
                           .Control(5, ReturnToPrevious)
                           .Image(0, 0, 1, 1, {2})
                           .End();
    EXPECT_THAT(AllFrames(file),
                testing::ElementsAre(testing::ElementsAre(Red, Red), testing::ElementsAre(Clear, Green),
                                     testing::ElementsAre(Blue, Red)));
}

TEST(GifDecoderTest, PlacesRowsBottomFirstClipsAtTheEdgesAndSkipsEmptyImages) {
    const Bytes file = GifWriter(3, 2).Image(0, 0, 0, 4, {}).Image(1, 1, 3, 2, {0, 1, 2, 3, 3, 3}).End();
    const auto frames = AllFrames(file);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_THAT(frames[0], testing::ElementsAre(Clear, Clear, Clear, Clear, Red, Green));
    GifDecoder decoder(file);
    EXPECT_EQ((*decoder.NextImage()->rawImage)[1], Red);  // the first stored row is the bottom one
}

TEST(GifDecoderTest, PutsInterlacedRowsInTheirPlaces) {
    // Stored in the passes' order: rows 0, 4, 2, 1, 3.
    const Bytes file = GifWriter(1, 5).Image(0, 0, 1, 5, {0, 1, 2, 3, 0}, true).End();
    EXPECT_THAT(AllFrames(file), testing::ElementsAre(testing::ElementsAre(Red, White, Blue, Red, Green)));
}

TEST(GifDecoderTest, RefusesAHugeCanvasBeforeAllocatingIt) {
    // Four header bytes would otherwise ask for 16 GB.
    Bytes huge = GifWriter(65535, 65535).Image(0, 0, 1, 1, {0}).End();
    EXPECT_THAT(ErrorOf(huge), testing::StartsWith("Canvas too large"));
    EXPECT_THAT(ErrorOf(GifWriter(4096, 2049).Image(0, 0, 1, 1, {0}).End()), testing::StartsWith("Canvas too large"));
    EXPECT_EQ(AllFrames(GifWriter(4096, 2048).Image(0, 0, 1, 1, {0}).End()).size(), 1u);
    // An image far larger than its canvas would still have to be decoded pixel by pixel.
    EXPECT_THAT(ErrorOf(GifWriter(2, 2).Image(0, 0, 65535, 65535, {0}).End()), testing::StartsWith("Image too large"));
}

// A frame can cost a few bytes of the file and a whole canvas of memory: a downloaded creative may not hold more of
// them than the decoder reads, nor more pixels in all than an animation keeps. The frames before either bound still
// play.
TEST(GifDecoderTest, ManyFramesOrTooManyPixelsInAllStopTheDecodeAfterTheFramesWithinTheBounds) {
    GifWriter many(1, 1);
    for (int frame = 0; frame <= GifDecoder::MaxFrames; ++frame) many.Image(0, 0, 1, 1, {frame % 4});
    const DecodedAnimation tooMany = DecodeAnimation(many.End());
    EXPECT_EQ(tooMany.images.size(), static_cast<std::size_t>(GifDecoder::MaxFrames));
    EXPECT_THAT(tooMany.error, testing::HasSubstr("More than"));

    GifWriter large(4096, 2048);
    for (int frame = 0; frame < 4; ++frame) large.Image(0, 0, 1, 1, {frame});
    const DecodedAnimation tooLarge = DecodeAnimation(large.End());
    EXPECT_EQ(tooLarge.images.size(), 2u) << "twice the largest canvas";
    EXPECT_THAT(tooLarge.error, testing::HasSubstr("more pixels"));

    GifWriter shipped(540, 960);
    for (int frame = 0; frame < 16; ++frame) shipped.Image(0, 0, 1, 1, {frame % 4});
    const DecodedAnimation whole = DecodeAnimation(shipped.End());
    EXPECT_EQ(whole.images.size(), 16u) << "a full-screen creative of our own";
    EXPECT_EQ(whole.error, "");
}

// Creatives from the wild bend the format in four ways that the icons must still show. Each file draws a red and a
// green pixel on a 2x1 canvas.
TEST(GifDecoderTest, ReadsTheLenientFormsOfTheImageData) {
    struct Case {
        const char* rule;
        Bytes data;
    };
    const Case cases[] = {
        // Size 12 acts as 11: clear 2048, end 2049, twelve-bit codes from the start.
        {"a minimum code size above 11", ImageData(12, PackCodes({{2048, 12}, {0, 12}, {1, 12}, {2049, 12}}), {0})},
        // No end code: the empty sub-block alone ends the image.
        {"an empty sub-block without an end code", ImageData(2, PackCodes({{4, 3}, {0, 3}, {1, 3}}), {0})},
        // The end code comes first; the sub-blocks after it are passed over to the terminator.
        {"the end code before the last sub-block",
         ImageData(2, PackCodes({{4, 3}, {0, 3}, {1, 3}, {5, 3}}), {3, 0xAA, 0xBB, 0xCC, 0})},
        // 7 is not in the table (it holds 0 to 5) and nothing came before it.
        {"a code not in the table with no code before it",
         ImageData(2, PackCodes({{4, 3}, {7, 3}, {0, 3}, {1, 3}, {5, 3}}), {0})},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.rule);
        const Bytes file = GifWriter(2, 1).RawImage(2, 1, test.data).End();
        EXPECT_THAT(AllFrames(file), testing::ElementsAre(testing::ElementsAre(Red, Green)));
        const DecodedAnimation icon = DecodeAnimation(file);
        EXPECT_EQ(icon.error, "");
        EXPECT_EQ(icon.images.size(), 1u);
    }
}

// A plain LZW coder as the format describes it: the longest string the table knows, then that string and the next
// index as a new code; codes widen as the table reaches each power of two, and a full table is kept, not cleared.
std::vector<std::pair<int, int>> LzwCodes(const std::vector<int>& indices, int minimumSize) {
    const int clear = 1 << minimumSize;
    std::map<std::pair<int, int>, int> table;
    int nextFree = clear + 2, width = minimumSize + 1;
    std::vector<std::pair<int, int>> codes = {{clear, width}};
    int current = indices.front();
    for (std::size_t i = 1; i < indices.size(); ++i) {
        if (const auto known = table.find({current, indices[i]}); known != table.end()) {
            current = known->second;
            continue;
        }
        codes.emplace_back(current, width);
        if (nextFree < 4096) {
            table[{current, indices[i]}] = nextFree++;
            if (nextFree > 1 << width && width < 12) ++width;
        }
        current = indices[i];
    }
    codes.emplace_back(current, width);
    codes.emplace_back(clear + 1, width);
    return codes;
}

// Long runs and repeats make strings of many indices, and enough of them fill the table, which then stops growing
// while the decode goes on at twelve bits. A colour index that no table has ends the decode.
TEST(GifDecoderTest, DecodesWhatAnLzwCoderWritesThroughAFullTableAndRefusesAnIndexOutsideTheColours) {
    constexpr int Side = 256;
    // Runs of one to four pixels of a colour, drawn from a fixed sequence.
    std::vector<int> indices;
    for (std::uint32_t state = 7; indices.size() < Side * Side;) {
        state = state * 1103515245 + 12345;
        indices.insert(indices.end(), std::min<std::size_t>(state >> 30, Side * Side - indices.size() - 1) + 1,
                       static_cast<int>(state >> 16 & 3));
    }
    const auto codes = LzwCodes(indices, 2);
    ASSERT_GT(codes.size(), 4096u) << "the table must fill";
    const auto frames =
        AllFrames(GifWriter(Side, Side).RawImage(Side, Side, ImageData(2, PackCodes(codes), {0})).End());
    ASSERT_EQ(frames.size(), 1u);
    const std::array colours = {Red, Green, Blue, White};
    std::vector<GifColor> expected;
    for (const int index : indices) expected.push_back(colours[index]);
    EXPECT_EQ(frames[0], expected);

    EXPECT_THAT(ErrorOf(GifWriter(2, 1).RawImage(2, 1, ImageData(11, PackCodes({{2048, 12}, {300, 12}}), {0})).End()),
                testing::HasSubstr("outside the table"));
}

TEST(GifDecoderTest, AFileCutShortKeepsTheFramesBeforeTheCut) {
    Bytes file = GifWriter(2, 1).Image(0, 0, 2, 1, {0, 1}).Image(0, 0, 2, 1, {2, 3}).End();
    file.resize(file.size() - 6);
    GifDecoder decoder(file);
    const GifImage first = decoder.NextImage()->Clone();
    EXPECT_THROW(decoder.NextImage(), GifError);
    EXPECT_THAT(TopDown(first), testing::ElementsAre(Red, Green));
}

}  // namespace
}  // namespace Helvanta::CrossPromo
