#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Helvanta::CrossPromo {

// One pixel of a decoded frame: red, green, blue and alpha bytes, in that order in memory.
struct GifColor {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const GifColor&) const = default;
};

// One frame of an animated creative, always of the whole canvas. Copies are deep.
struct GifImage {
    GifImage() = default;
    GifImage(const GifImage& other);
    GifImage& operator=(const GifImage& other);
    GifImage(GifImage&&) noexcept = default;
    GifImage& operator=(GifImage&&) noexcept = default;

    GifImage Clone() const { return *this; }

    int width = 0;
    int height = 0;
    int delayInMilliseconds = 0;
    // width x height pixels, the bottom row first, each row left to right; missing until a frame was drawn.
    std::shared_ptr<std::vector<GifColor>> rawImage;
};

// What stops a decode. The frames handed out before it stay whole.
class GifError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Turns the bytes of a GIF87a or GIF89a file into whole-canvas frames, one per call. It reads leniently, as the
// creatives in the wild need: a minimum code size above 11 acts as 11, an empty data sub-block or the end code ends an
// image, and a code that is not in the table with no code before it is passed over. A canvas or an image larger than
// MaxPixels is refused before anything of its size is allocated, so a creative from the network cannot ask for
// gigabytes with four header bytes.
class GifDecoder {
public:
    static constexpr std::uint16_t NoTransparency = 65535;
    static constexpr std::uint16_t NoCode = 65535;
    // Each side at most 4096, and at most 8 Mpixels (32 MB of canvas).
    static constexpr std::int64_t MaxSide = 4096;
    static constexpr std::int64_t MaxPixels = std::int64_t{4096} * 2048;
    // A frame can be a few bytes: past this many, the file is taken as damaged.
    static constexpr int MaxFrames = 1000;

    // The named byte values of the format.
    enum class Block : std::uint8_t { Extension = 0x21, Image = 0x2C, End = 0x3B };
    enum class Extension : std::uint8_t {
        PlainText = 1,
        GraphicControl = 0xF9,
        Comments = 0xFE,
        ApplicationData = 0xFF
    };
    enum class ImageFlag : std::uint8_t { TableSizeMask = 7, BitDepthMask = 112, Interlaced = 64, ColorTable = 128 };
    enum class ControlFlags : std::uint8_t { HasTransparency = 1, DisposalMask = 12 };
    enum class Disposal : std::uint8_t { None = 0, DoNotDispose = 4, RestoreBackground = 8, ReturnToPrevious = 12 };

    GifDecoder();
    explicit GifDecoder(std::vector<std::uint8_t> data);
    GifDecoder(const GifDecoder&) = delete;
    GifDecoder& operator=(const GifDecoder&) = delete;
    ~GifDecoder();

    // Starts over on other bytes.
    void Load(std::vector<std::uint8_t> data);
    // The next composed frame, or nullptr at the end of the file. The frame is the decoder's own and its pixels are
    // the live canvas: Clone it before the next call. Throws GifError on damaged data.
    const GifImage* NextImage();

    const std::string& Version() const { return _version; }
    int Width() const { return _width; }
    int Height() const { return _height; }

    // The logical screen size of a GIF file's header, read without decoding anything; none when it is not a GIF.
    static std::optional<std::pair<int, int>> PeekSize(std::span<const std::uint8_t> data);

private:
    using ColorTable = std::array<GifColor, 256>;
    using Canvas = std::shared_ptr<std::vector<GifColor>>;

    std::uint8_t ReadByte();
    std::uint16_t ReadWord();
    void Skip(std::size_t count);
    void SkipSubBlocks();
    void ReadColorTable(std::uint8_t flags, ColorTable& table);
    void ReadHeader();
    void ReadGraphicControl();
    bool ReadImage(std::uint8_t flags);
    void Decode(bool interlaced);
    bool NextSubBlock();
    void Emit(std::uint16_t code);
    void Place(std::uint16_t index);
    Canvas NewCanvas() const;

    std::vector<std::uint8_t> _input;
    std::size_t _pointer = 0;
    bool _headerRead = false;
    bool _ended = false;
    int _frames = 0;

    std::string _version;
    std::uint16_t _width = 0;
    std::uint16_t _height = 0;
    ColorTable _globalColorTable{};
    ColorTable _localColorTable{};
    const ColorTable* _activeColorTable = &_globalColorTable;
    std::uint16_t _transparentIndex = NoTransparency;
    std::uint16_t _imageLeft = 0, _imageTop = 0, _imageWidth = 0, _imageHeight = 0;
    Canvas _output;
    Canvas _previousImage;
    GifImage _gifImage;

    // The code table: for each code, its offset in the pool, where its length and then its indices lie. Nothing is
    // allocated per code.
    std::array<int, 4096> _indices{};
    std::vector<std::uint16_t> _codes;
    std::size_t _codesUsed = 0;
    // One data sub-block, read 32 bits at a time; the bits not yet taken from it.
    std::array<std::uint32_t, 64> _curBlock{};
    int _blockBits = 0;
    int _blockBitsRead = 0;
    std::uint64_t _bits = 0;
    int _bitCount = 0;
    // Where the next index of the image goes, counted in the order the file stores the pixels.
    std::int64_t _placed = 0;
    int _pass = 0, _passRow = 0, _column = 0;
    bool _interlaced = false;
};

}  // namespace Helvanta::CrossPromo
