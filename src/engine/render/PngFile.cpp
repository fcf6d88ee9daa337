/*
 * Writes pictures as PNG files and reads them whole, shrunk, or for their size alone. Whole
 * pictures pass through SDL surfaces, while ReadPngWithin drives libpng itself and feeds each
 * decoded row to a RowShrinker, which gathers them into the small picture. A fault in libpng jumps
 * from OnPngError back into ReadRows, so everything that needs a destructor lives in a PngRead
 * owned by the caller. The public functions turn failures into std::runtime_error.
 */
#include "engine/render/PngFile.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Picture.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// An interlaced picture is read whole before it is shrunk; up to this many pixels.
constexpr std::size_t LargestInterlaced = std::size_t{1} << 24;

// Shrinks a picture given a row at a time, top first: each new pixel is the mean of the area that it covers.
class RowShrinker {
public:
    // The result must not be larger than the source in either direction. Steps of at least 1 mean
    // that a source row touches at most two rows of the result, which is all that _sums has room
    // for.
    RowShrinker(int fromWidth, int fromHeight, int width, int height)
        : _fromWidth(fromWidth),
          _fromHeight(fromHeight),
          _stepX(static_cast<float>(fromWidth) / width),
          _stepY(static_cast<float>(fromHeight) / height),
          _picture{width, height, std::vector<std::uint8_t>(std::size_t{4} * width * height)},
          _across(std::size_t{4} * width),
          _sums{std::vector<float>(std::size_t{4} * width), std::vector<float>(std::size_t{4} * width)} {}

    // Expects exactly `fromHeight` calls, each with 4 bytes for every source pixel. Going from 5
    // pixels to 2, the step is 2.5: the first new pixel takes pixels 0 and 1 whole and half of
    // pixel 2, the second takes the other half and pixels 3 and 4.
    void Add(const std::uint8_t* row) {
        for (int x = 0; x < _picture.width; ++x) {
            const float from = x * _stepX, to = from + _stepX;
            float* sum = &_across[std::size_t{4} * x];
            std::fill_n(sum, 4, 0.0f);
            // The second condition matters when rounding puts `to` slightly past the width:
            // without it the loop would read beyond the row.
            for (int source = static_cast<int>(from); source < to && source < _fromWidth; ++source) {
                const float share = std::min(to, source + 1.0f) - std::max(from, static_cast<float>(source));
                for (int channel = 0; channel < 4; ++channel) sum[channel] += row[4 * source + channel] * share;
            }
        }
        // The row covers [y, y + 1): the end of one row of the result, and perhaps the start of the next.
        const float top = static_cast<float>(_y), bottom = top + 1;
        // Going from 5 rows to 2, source row 2 covers 2 to 3 and the border lies at 2.5, so each
        // of the two results gets half of it.
        for (int target = _written; target < _picture.height && target * _stepY < bottom; ++target) {
            const float share = std::min(bottom, (target + 1) * _stepY) - std::max(top, target * _stepY);
            std::vector<float>& sums = _sums[target % 2];
            for (std::size_t at = 0; at < sums.size(); ++at) sums[at] += _across[at] * share;
        }
        // A result row is finished once the source has passed its lower edge, with a small
        // allowance for rounding in the step. After the last source row whatever remains is
        // written, so that rounding cannot leave a row blank.
        ++_y;
        while (_written < _picture.height && ((_written + 1) * _stepY <= _y + 1e-3f || _y == _fromHeight)) Write();
    }

    // Moves the picture out, so it is called once, after the last row.
    Picture Take() { return std::move(_picture); }

private:
    void Write() {
        std::vector<float>& sums = _sums[_written % 2];
        // The sums are weighted by the source area covered, so dividing by that area gives the
        // mean. Adding 0.5 rounds to the nearest value, and the limit keeps rounding from wrapping
        // a full 255 round to 0.
        const float area = _stepX * _stepY;
        std::uint8_t* out = &_picture.pixels[std::size_t{4} * _picture.width * _written];
        for (std::size_t at = 0; at < sums.size(); ++at)
            out[at] = static_cast<std::uint8_t>(std::min(sums[at] / area + 0.5f, 255.0f));
        // The same sums serve the result row two further down, which must start from zero.
        std::fill(sums.begin(), sums.end(), 0.0f);
        ++_written;
    }

    int _fromWidth, _fromHeight;
    float _stepX, _stepY;
    Picture _picture;
    std::vector<float> _across;
    // Unfinished sums of the current result row and the next, the even rows in the first and the
    // odd in the second.
    std::array<std::vector<float>, 2> _sums;
    int _y = 0;
    int _written = 0;
};

// What a read keeps outside the frame that libpng may jump back into, so that nothing of it is skipped.
struct PngRead {
    std::string problem;
    std::vector<std::uint8_t> row;
    std::vector<std::uint8_t> whole;
    std::vector<png_bytep> rows;
    std::optional<RowShrinker> shrinker;
};

// libpng reports a fault by calling this, which must not return: it jumps back to where the read began.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    // Copied before the jump, since the message may lie in a stack frame that the jump abandons.
    static_cast<PngRead*>(png_get_error_ptr(png))->problem = message;
    png_longjmp(png, 1);
}

// Given to libpng because its default handler would print warnings to the error stream.
void OnPngWarning(png_structp, png_const_charp) {}

// As 8-bit RGBA, shrunk to `side`. False, with the problem in `read`, if the file cannot be read.
bool ReadRows(png_structp png, png_infop info, std::FILE* file, int side, PngRead& read) {
    // A fault in any libpng call below returns here a second time. The jump runs no destructors,
    // so locals of this function must stay plain values; anything that owns memory belongs in
    // `read`.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const int type = png_get_color_type(png, info);
    // These settings bring every kind of PNG to four bytes a pixel: 16-bit channels are scaled
    // down, palettes, small greys and transparent colours are expanded, grey becomes RGB, and
    // pictures without any transparency get an opaque alpha.
    png_set_scale_16(png);
    png_set_expand(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Has to be asked for before png_read_update_info, which settles the layout of the rows. It
    // gives 1 for a picture that is not interlaced.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The buffers below are sized for four bytes a pixel, so any other layout must stop here
    // before libpng writes into them.
    if (png_get_rowbytes(png, info) != std::size_t{4} * width) png_error(png, "unexpected layout of pixels");

    const png_uint_32 longer = std::max(width, height);
    const auto within = [&](png_uint_32 length) {
        if (longer <= static_cast<png_uint_32>(side)) return static_cast<int>(length);
        // Rounds to the nearest pixel in 64 bits, as the product can exceed 32. For 300 by 200 and
        // a side of 64 this gives 64 by 43; for 1000 by 2 the shorter side would come to 0 and is
        // kept at 1.
        return std::max(1, static_cast<int>((std::uint64_t{length} * side + longer / 2) / longer));
    };
    read.shrinker.emplace(static_cast<int>(width), static_cast<int>(height), within(width), within(height));
    read.row.resize(std::size_t{4} * width);
    if (passes == 1) {
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, read.row.data(), nullptr);
            read.shrinker->Add(read.row.data());
        }
    } else {
        // Interlaced passes scatter their pixels over the whole picture, so all of it must be in
        // memory before shrinking. The limit is checked before the allocation and keeps it to 64
        // MiB.
        if (std::size_t{width} * height > LargestInterlaced) png_error(png, "too large to be read interlaced");
        read.whole.resize(std::size_t{4} * width * height);
        // The pointers lead into `whole`, which must not be resized after this.
        for (png_uint_32 y = 0; y < height; ++y) read.rows.push_back(&read.whole[std::size_t{4} * width * y]);
        png_read_image(png, read.rows.data());
        for (const png_bytep row : read.rows) read.shrinker->Add(row);
    }
    // Reads on to the end of the file, so one that breaks off after its pixels is still reported
    // as unreadable.
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

void WritePng(const Picture& picture, const std::filesystem::path& file, PngAlpha alpha) {
    // The surface borrows the picture's memory instead of copying it, and is only read from.
    const Surface rgba(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.pixels.data()), picture.width,
                                           picture.height, 32, 4 * picture.width, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    const Surface rgb(
        alpha == PngAlpha::Keep ? nullptr : SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGB24, 0),
        SDL_FreeSurface);
    SDL_Surface* const written = alpha == PngAlpha::Keep ? rgba.get() : rgb.get();
    if (!written || IMG_SavePNG(written, file.c_str()) != 0)
        throw std::runtime_error("Cannot write " + file.string() + ": " + SDL_GetError());
}

Picture ReadPng(const std::filesystem::path& file) {
    const Surface loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    const Surface rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
                       SDL_FreeSurface);
    // Also catches a failed load, since `rgba` is then empty too.
    if (!rgba) throw std::runtime_error("Cannot read " + file.string() + ": " + SDL_GetError());
    Picture picture{rgba->w, rgba->h, {}};
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4);
    const auto* rows = static_cast<const std::uint8_t*>(rgba->pixels);
    // Copied row by row because a surface may pad its rows, while a Picture has none.
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(rows + static_cast<std::ptrdiff_t>(y) * rgba->pitch, picture.width * 4,
                    picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width * 4);
    return picture;
}

Picture ReadPngWithin(const std::filesystem::path& file, int side) {
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!in) throw std::runtime_error("Cannot read " + file.string() + ": " + std::strerror(errno));
    PngRead read;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool whole = info && ReadRows(png, info, in.get(), std::max(side, 1), read);
    // Runs after success and failure alike, and before the throw, so that libpng's structures are
    // released either way.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!whole) throw std::runtime_error("Cannot read " + file.string() + ": " + read.problem);
    return read.shrinker->Take();
}

std::pair<int, int> ReadPngSize(const std::filesystem::path& file) {
    // The signature, then the first chunk, which is always the header: its length, "IHDR", and the width and height
    // as big-endian numbers.
    constexpr std::array<unsigned char, 8> Signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 8 bytes of signature, 4 of length, 4 of type, then 4 each for width and height, which puts
    // the type at 12 and the numbers at 16 and 20. A shorter file fails the read; nothing after
    // these bytes is looked at, so damage further on goes unnoticed.
    std::array<unsigned char, 24> start{};
    std::ifstream stream(file, std::ios::binary);
    stream.read(reinterpret_cast<char*>(start.data()), start.size());
    if (!stream || !std::equal(Signature.begin(), Signature.end(), start.begin()) ||
        std::memcmp(start.data() + 12, "IHDR", 4) != 0)
        throw std::runtime_error("Cannot read " + file.string() + ": not a PNG file");
    // Bytes 0, 0, 1, 44 give 256 + 44 = 300. They are widened to unsigned before shifting, so a
    // high first byte does not overflow an int.
    const auto number = [&](std::size_t at) {
        return static_cast<int>((std::uint32_t{start[at]} << 24) | (std::uint32_t{start[at + 1]} << 16) |
                                (std::uint32_t{start[at + 2]} << 8) | std::uint32_t{start[at + 3]});
    };
    return {number(16), number(20)};
}
