#include "sdk/crosspromo/gif/GifDecoder.h"

#include <algorithm>
#include <cstring>

namespace Helvanta::CrossPromo {

GifImage::GifImage(const GifImage& other)
    : width(other.width),
      height(other.height),
      delayInMilliseconds(other.delayInMilliseconds),
      rawImage(other.rawImage ? std::make_shared<std::vector<GifColor>>(*other.rawImage) : nullptr) {}

GifImage& GifImage::operator=(const GifImage& other) {
    if (this != &other) *this = GifImage(other);
    return *this;
}

namespace {

std::uint16_t LittleEndian(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

constexpr std::uint8_t Flag(GifDecoder::ImageFlag flag) { return static_cast<std::uint8_t>(flag); }

// The rows of an interlaced image come in four passes: each starts at its row and steps on by its step.
constexpr int PassStart[] = {0, 4, 2, 1};
constexpr int PassStep[] = {8, 8, 4, 2};

// The code table holds at most this many codes, of at most 12 bits.
constexpr int TableSize = 4096;
constexpr std::size_t FirstPoolSize = 131072;

}  // namespace

GifDecoder::GifDecoder() : _codes(FirstPoolSize) {}

GifDecoder::GifDecoder(std::vector<std::uint8_t> data) : GifDecoder() { Load(std::move(data)); }

GifDecoder::~GifDecoder() = default;

void GifDecoder::Load(std::vector<std::uint8_t> data) {
    _input = std::move(data);
    _pointer = 0;
    _headerRead = false;
    _ended = false;
    _frames = 0;
    _version.clear();
    _width = _height = 0;
    _globalColorTable = {};
    _localColorTable = {};
    _activeColorTable = &_globalColorTable;
    _transparentIndex = NoTransparency;
    _output = nullptr;
    _previousImage = nullptr;
    _gifImage = {};
}

std::optional<std::pair<int, int>> GifDecoder::PeekSize(std::span<const std::uint8_t> data) {
    if (data.size() < 10 || std::memcmp(data.data(), "GIF8", 4) != 0) return std::nullopt;
    return std::pair<int, int>(LittleEndian(data, 6), LittleEndian(data, 8));
}

std::uint8_t GifDecoder::ReadByte() {
    if (_pointer >= _input.size()) throw GifError("Unexpected end of data");
    return _input[_pointer++];
}

std::uint16_t GifDecoder::ReadWord() {
    const std::uint8_t low = ReadByte();
    return static_cast<std::uint16_t>(low | ReadByte() << 8);
}

void GifDecoder::Skip(std::size_t count) {
    if (count > _input.size() - _pointer) throw GifError("Unexpected end of data");
    _pointer += count;
}

void GifDecoder::SkipSubBlocks() {
    while (const std::uint8_t size = ReadByte()) Skip(size);
}

void GifDecoder::ReadColorTable(std::uint8_t flags, ColorTable& table) {
    const int count = 2 << (flags & Flag(ImageFlag::TableSizeMask));
    for (int i = 0; i < count; ++i) {
        const std::uint8_t red = ReadByte(), green = ReadByte(), blue = ReadByte();
        table[i] = {red, green, blue, 255};
    }
}

void GifDecoder::ReadHeader() {
    if (_input.size() <= 12) throw GifError("Invalid data");
    _version.assign(_input.begin(), _input.begin() + 6);
    if (_version != "GIF87a" && _version != "GIF89a") throw GifError("Unsupported GIF version");
    const auto [width, height] = *PeekSize(_input);
    // Refused from the header alone, in 64 bits, before any canvas or table of that size exists.
    if (width > MaxSide || height > MaxSide || std::int64_t{width} * height > MaxPixels)
        throw GifError("Canvas too large: " + std::to_string(width) + "x" + std::to_string(height));

    _pointer = 6;
    _width = ReadWord();
    _height = ReadWord();
    _gifImage.width = _width;
    _gifImage.height = _height;
    const std::uint8_t flags = ReadByte();
    Skip(2);  // the background colour and the pixel aspect, which the icons don't use
    if (flags & Flag(ImageFlag::ColorTable)) ReadColorTable(flags, _globalColorTable);
    _headerRead = true;
}

const GifImage* GifDecoder::NextImage() {
    if (_ended) return nullptr;
    if (!_headerRead) ReadHeader();
    for (;;) {
        switch (static_cast<Block>(ReadByte())) {
            case Block::Extension:
                if (static_cast<Extension>(ReadByte()) == Extension::GraphicControl)
                    ReadGraphicControl();
                else
                    SkipSubBlocks();  // comments, plain text, the loop count
                break;
            case Block::Image: {
                if (_frames == MaxFrames) throw GifError("More than " + std::to_string(MaxFrames) + " frames");
                _imageLeft = ReadWord();
                _imageTop = ReadWord();
                _imageWidth = ReadWord();
                _imageHeight = ReadWord();
                if (!ReadImage(ReadByte())) break;
                ++_frames;
                return &_gifImage;
            }
            case Block::End: _ended = true; return nullptr;
            default: throw GifError("Unexpected block type");
        }
    }
}

void GifDecoder::ReadGraphicControl() {
    Skip(1);  // its size, always 4
    const std::uint8_t flags = ReadByte();
    _gifImage.delayInMilliseconds = ReadWord() * 10;
    const std::uint8_t transparent = ReadByte();
    _transparentIndex = flags & static_cast<std::uint8_t>(ControlFlags::HasTransparency) ? transparent : NoTransparency;
    Skip(1);  // the block's terminator

    // The disposal prepares the canvas for the image that follows this block.
    switch (static_cast<Disposal>(flags & static_cast<std::uint8_t>(ControlFlags::DisposalMask))) {
        case Disposal::RestoreBackground: _output = NewCanvas(); break;
        case Disposal::ReturnToPrevious:
            _output = _previousImage ? std::make_shared<std::vector<GifColor>>(*_previousImage) : NewCanvas();
            break;
        case Disposal::None:
        case Disposal::DoNotDispose:
            // The same canvas, so what is drawn next is remembered too.
            _previousImage = _output;
            break;
    }
}

GifDecoder::Canvas GifDecoder::NewCanvas() const {
    return std::make_shared<std::vector<GifColor>>(static_cast<std::size_t>(_width) * _height);
}

bool GifDecoder::ReadImage(std::uint8_t flags) {
    if (_imageWidth == 0 || _imageHeight == 0) {
        if (flags & Flag(ImageFlag::ColorTable)) Skip(std::size_t{3} << ((flags & Flag(ImageFlag::TableSizeMask)) + 1));
        Skip(1);  // the minimum code size
        SkipSubBlocks();
        return false;
    }
    // Every stored pixel has to be decoded even where it falls off the canvas, so the image is bounded as well.
    if (std::int64_t{_imageWidth} * _imageHeight > MaxPixels)
        throw GifError("Image too large: " + std::to_string(_imageWidth) + "x" + std::to_string(_imageHeight));

    if (flags & Flag(ImageFlag::ColorTable)) {
        ReadColorTable(flags, _localColorTable);
        _activeColorTable = &_localColorTable;
    } else {
        _activeColorTable = &_globalColorTable;
    }
    if (!_output) {
        _output = NewCanvas();
        _previousImage = _output;
    }
    Decode(flags & Flag(ImageFlag::Interlaced));
    _gifImage.rawImage = _output;
    return true;
}

bool GifDecoder::NextSubBlock() {
    const std::uint8_t size = ReadByte();
    if (size == 0) return false;
    if (size > _input.size() - _pointer) throw GifError("Unexpected end of data");
    _curBlock.fill(0);
    for (int i = 0; i < size; ++i) _curBlock[i / 4] |= std::uint32_t{_input[_pointer + i]} << (i % 4 * 8);
    _pointer += size;
    _blockBits = size * 8;
    _blockBitsRead = 0;
    return true;
}

void GifDecoder::Decode(bool interlaced) {
    const int minimumSize = std::min<int>(ReadByte(), 11);
    const std::uint16_t clear = static_cast<std::uint16_t>(1 << minimumSize);
    const std::uint16_t end = clear + 1;
    int width = 0;
    int nextFree = 0;
    std::uint16_t previous = NoCode;
    auto reset = [&] {
        _codesUsed = 0;
        for (int code = 0; code <= end; ++code) {
            _indices[code] = static_cast<int>(_codesUsed);
            _codes[_codesUsed++] = 1;
            _codes[_codesUsed++] = static_cast<std::uint16_t>(code);
        }
        width = minimumSize + 1;
        nextFree = end + 1;
        previous = NoCode;
    };
    // The previous code's string followed by one index, as the next free code.
    auto add = [&](std::uint16_t last) {
        const std::size_t from = _indices[previous];
        const std::size_t length = _codes[from];
        while (_codesUsed + length + 2 > _codes.size()) _codes.resize(_codes.size() * 2);
        _indices[nextFree++] = static_cast<int>(_codesUsed);
        _codes[_codesUsed] = static_cast<std::uint16_t>(length + 1);
        std::copy_n(_codes.begin() + static_cast<std::ptrdiff_t>(from + 1), length,
                    _codes.begin() + static_cast<std::ptrdiff_t>(_codesUsed + 1));
        _codes[_codesUsed + 1 + length] = last;
        _codesUsed += length + 2;
        if (nextFree >= 1 << width && width <= 11) ++width;
    };
    auto first = [&](std::uint16_t code) { return _codes[_indices[code] + 1]; };

    reset();
    _bits = 0;
    _bitCount = 0;
    _blockBits = _blockBitsRead = 0;
    _placed = 0;
    _pass = 0;
    _passRow = 0;
    _column = 0;
    const std::int64_t pixels = std::int64_t{_imageWidth} * _imageHeight;
    _interlaced = interlaced;

    for (;;) {
        // Codes run on across sub-blocks, least significant bit first; an empty sub-block ends the image.
        while (_bitCount < width) {
            if (_blockBitsRead == _blockBits && !NextSubBlock()) return;
            const int taken = std::min(32, _blockBits - _blockBitsRead);
            _bits |= std::uint64_t{_curBlock[_blockBitsRead / 32]} << _bitCount;
            _bitCount += taken;
            _blockBitsRead += taken;
        }
        const auto code = static_cast<std::uint16_t>(_bits & ((1u << width) - 1));
        _bits >>= width;
        _bitCount -= width;

        if (code == clear) {
            reset();
            continue;
        }
        if (code == end) break;
        if (code < nextFree) {
            Emit(code);
            if (previous != NoCode && nextFree < TableSize) add(first(code));
            previous = code;
        } else if (previous != NoCode) {
            // A code not in the table yet (the table is never full here: every 12-bit code is then in it): the
            // previous string and its own first index. Without a previous code it is passed over.
            const auto added = static_cast<std::uint16_t>(nextFree);
            add(first(previous));
            Emit(added);
            previous = added;
        }
        // Past the image's last pixel nothing more can show: the image is complete.
        if (_placed >= pixels) break;
    }
    SkipSubBlocks();
}

void GifDecoder::Emit(std::uint16_t code) {
    const std::size_t from = _indices[code];
    const std::size_t length = _codes[from];
    const std::int64_t pixels = std::int64_t{_imageWidth} * _imageHeight;
    for (std::size_t i = 0; i < length && _placed < pixels; ++i) Place(_codes[from + 1 + i]);
}

void GifDecoder::Place(std::uint16_t index) {
    if (_placed >= std::int64_t{_imageWidth} * _imageHeight) return;
    if (index > 255) throw GifError("Colour index " + std::to_string(index) + " outside the table");
    const int x = _imageLeft + _column;
    const int y = _imageTop + _passRow;
    if (x < _width && y < _height && index != _transparentIndex)
        (*_output)[static_cast<std::size_t>(_height - 1 - y) * _width + x] = (*_activeColorTable)[index];

    ++_placed;
    if (++_column < _imageWidth) return;
    _column = 0;
    if (!_interlaced) {
        ++_passRow;
        return;
    }
    // Rows that the passes start beyond the image's height are passed over.
    _passRow += PassStep[_pass];
    while (_passRow >= _imageHeight && _pass < 3) _passRow = PassStart[++_pass];
}

}  // namespace Helvanta::CrossPromo
