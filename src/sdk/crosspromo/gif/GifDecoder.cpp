#include "sdk/crosspromo/gif/GifDecoder.h"

#include <gif_lib.h>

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

// Every row of an image in the order the file stores it: in four passes when interlaced.
int InterlacedRow(int stored, int height) {
    static constexpr int starts[] = {0, 4, 2, 1};
    static constexpr int steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        const int rows = height > starts[pass] ? (height - starts[pass] + steps[pass] - 1) / steps[pass] : 0;
        if (stored < rows) return starts[pass] + stored * steps[pass];
        stored -= rows;
    }
    return height;
}

void ReadTable(const ColorMapObject* map, std::array<GifColor, 256>& table) {
    const int count = std::min(map->ColorCount, 256);
    for (int i = 0; i < count; ++i) table[i] = {map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue, 255};
}

}  // namespace

GifDecoder::GifDecoder() = default;

GifDecoder::GifDecoder(std::vector<std::uint8_t> data) { Load(std::move(data)); }

GifDecoder::~GifDecoder() { Close(); }

void GifDecoder::Close() {
    if (_file) DGifCloseFile(_file, nullptr);
    _file = nullptr;
}

void GifDecoder::Load(std::vector<std::uint8_t> data) {
    Close();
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

int GifDecoder::Read(GifFileType* file, std::uint8_t* into, int length) {
    auto& self = *static_cast<GifDecoder*>(file->UserData);
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(length, 0)), self._input.size() - self._pointer);
    std::memcpy(into, self._input.data() + self._pointer, count);
    self._pointer += count;
    return static_cast<int>(count);
}

void GifDecoder::Fail() const {
    const int code = _file ? _file->Error : 0;
    if (code == D_GIF_ERR_WRONG_RECORD) throw GifError("Unexpected block type");
    if (code == D_GIF_ERR_READ_FAILED || code == D_GIF_ERR_EOF_TOO_SOON) throw GifError("Unexpected end of data");
    const char* text = GifErrorString(code);
    throw GifError(text ? text : "Damaged GIF data");
}

void GifDecoder::ReadHeader() {
    if (_input.size() <= 12) throw GifError("Invalid data");
    _version.assign(_input.begin(), _input.begin() + 6);
    if (_version != "GIF87a" && _version != "GIF89a") throw GifError("Unsupported GIF version");
    const auto [width, height] = *PeekSize(_input);
    // Refused from the header alone, in 64 bits, before any canvas or table of that size exists.
    if (width > MaxSide || height > MaxSide || std::int64_t{width} * height > MaxPixels)
        throw GifError("Canvas too large: " + std::to_string(width) + "x" + std::to_string(height));

    int error = 0;
    _file = DGifOpen(this, &GifDecoder::Read, &error);
    if (!_file) throw GifError(error == D_GIF_ERR_READ_FAILED ? "Invalid data" : GifErrorString(error));
    _width = static_cast<std::uint16_t>(_file->SWidth);
    _height = static_cast<std::uint16_t>(_file->SHeight);
    _gifImage.width = _width;
    _gifImage.height = _height;
    if (_file->SColorMap) ReadTable(_file->SColorMap, _globalColorTable);
    _headerRead = true;
}

const GifImage* GifDecoder::NextImage() {
    if (_ended) return nullptr;
    if (!_headerRead) ReadHeader();
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(_file, &record) == GIF_ERROR) Fail();
        switch (record) {
            case EXTENSION_RECORD_TYPE: {
                int label = 0;
                GifByteType* block = nullptr;
                if (DGifGetExtension(_file, &label, &block) == GIF_ERROR) Fail();
                if (label == static_cast<int>(Extension::GraphicControl) && block)
                    ReadGraphicControl({block + 1, block[0]});
                // The rest, and every other extension (comments, the loop count, plain text), is skipped.
                while (block)
                    if (DGifGetExtensionNext(_file, &block) == GIF_ERROR) Fail();
                break;
            }
            case IMAGE_DESC_RECORD_TYPE:
                if (_frames == MaxFrames) throw GifError("More than " + std::to_string(MaxFrames) + " frames");
                if (!ReadImage()) break;
                ++_frames;
                return &_gifImage;
            case TERMINATE_RECORD_TYPE: _ended = true; return nullptr;
            default: throw GifError("Unexpected block type");
        }
    }
}

void GifDecoder::ReadGraphicControl(std::span<const std::uint8_t> block) {
    if (block.size() < 4) throw GifError("Short graphic control block");
    const std::uint8_t flags = block[0];
    _gifImage.delayInMilliseconds = LittleEndian(block, 1) * 10;
    _transparentIndex = flags & static_cast<std::uint8_t>(ControlFlags::HasTransparency) ? block[3] : NoTransparency;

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

void GifDecoder::SkipImageData() {
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(_file, &codeSize, &block) == GIF_ERROR) Fail();
    while (block)
        if (DGifGetCodeNext(_file, &block) == GIF_ERROR) Fail();
}

bool GifDecoder::ReadImage() {
    if (DGifGetImageHeader(_file) == GIF_ERROR) Fail();
    const GifImageDesc& image = _file->Image;
    _imageLeft = static_cast<std::uint16_t>(image.Left);
    _imageTop = static_cast<std::uint16_t>(image.Top);
    _imageWidth = static_cast<std::uint16_t>(image.Width);
    _imageHeight = static_cast<std::uint16_t>(image.Height);
    if (_imageWidth == 0 || _imageHeight == 0) {
        SkipImageData();
        return false;
    }
    // Every stored pixel has to be decoded even where it falls off the canvas, so the image is bounded as well.
    if (std::int64_t{_imageWidth} * _imageHeight > MaxPixels)
        throw GifError("Image too large: " + std::to_string(_imageWidth) + "x" + std::to_string(_imageHeight));

    if (image.ColorMap) {
        ReadTable(image.ColorMap, _localColorTable);
        _activeColorTable = &_localColorTable;
    } else {
        _activeColorTable = &_globalColorTable;
    }
    if (!_output) {
        _output = NewCanvas();
        _previousImage = _output;
    }

    _row.resize(_imageWidth);
    for (int stored = 0; stored < _imageHeight; ++stored) {
        if (DGifGetLine(_file, _row.data(), _imageWidth) == GIF_ERROR) Fail();
        DrawRow(image.Interlace ? InterlacedRow(stored, _imageHeight) : stored, _row);
    }
    _gifImage.rawImage = _output;
    return true;
}

void GifDecoder::DrawRow(int imageRow, std::span<const std::uint8_t> indices) {
    const int canvasRow = _imageTop + imageRow;
    if (canvasRow >= _height) return;
    // Stored bottom row first.
    GifColor* row = _output->data() + static_cast<std::size_t>(_height - 1 - canvasRow) * _width;
    const int columns = std::min<int>(_imageWidth, std::max(0, _width - _imageLeft));
    for (int x = 0; x < columns; ++x) {
        const std::uint8_t index = indices[x];
        if (index != _transparentIndex) row[_imageLeft + x] = (*_activeColorTable)[index];
    }
}

}  // namespace Helvanta::CrossPromo
