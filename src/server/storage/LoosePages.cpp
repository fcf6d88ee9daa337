/*
 * Recovers table rows from the raw bytes of an SQLite file by reading its pages directly, so that
 * rows can still be had where the file header, a tree or a cell list is damaged. FromBytes settles
 * the page size, Roots finds the first page of the tables in the schema, and Rows takes those
 * roots with the shape expected of each table. Both walk trees with Leaves and read rows with
 * LeafCells, which accepts a cell only if its record fits the shape. What doesn't fit is skipped,
 * not reported.
 */
#include "server/storage/LoosePages.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>

namespace Storage {

namespace {

// The length is given because the signature includes its closing zero byte, at which a plain C
// string would end.
constexpr std::string_view Magic{"SQLite format 3\0", 16};
constexpr std::uint8_t TableInterior = 0x05;
constexpr std::uint8_t TableLeaf = 0x0d;
// Deeper than any tree of a file that SQLite can address.
constexpr int MostDepth = 24;

std::uint32_t Big16(const unsigned char* at) { return (std::uint32_t{at[0]} << 8) | at[1]; }
std::uint32_t Big32(const unsigned char* at) { return (Big16(at) << 16) | Big16(at + 2); }

// SQLite's variable-length integer; the bytes it took, or 0 where it runs past the end.
int Varint(const unsigned char* at, const unsigned char* end, std::uint64_t& value) {
    value = 0;
    for (int i = 0; i < 9; ++i) {
        if (at + i >= end) return 0;
        // Eight bytes give seven bits each and the ninth gives all eight, which makes 64. The
        // bytes 0x81 0x00 give (1 << 7) | 0 = 128 and a return of 2.
        if (i == 8) {
            value = (value << 8) | at[i];
            return 9;
        }
        value = (value << 7) | (at[i] & 0x7f);
        if (!(at[i] & 0x80)) return i + 1;
    }
    return 0;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xe  ? 3
                                   : (lead >> 3) == 0x1e ? 4
                                                         : 0;
        if (length == 0 || at + length > text.size()) return false;
        for (std::size_t i = 1; i < length; ++i)
            if ((static_cast<unsigned char>(text[at + i]) & 0xc0) != 0x80) return false;
        at += length;
    }
    return true;
}

// The bytes a value of that serial type takes in a record; none for the types that SQLite never writes.
std::optional<std::uint64_t> ValueSize(std::uint64_t type) {
    static constexpr std::array<std::uint64_t, 10> sizes = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (type < sizes.size()) return sizes[type];
    if (type < 12) return std::nullopt;
    // From 12 up, even types are blobs and odd ones text, with the length in the number: 18 and 19
    // both mean three bytes.
    return (type - 12) / 2;
}

bool Fits(std::uint64_t type, const LoosePages::Column& column) {
    using Kind = LoosePages::Column::Kind;
    if (type == 0) return !column.required;
    const bool integer = (type >= 1 && type <= 6) || type == 8 || type == 9;
    switch (column.kind) {
        case Kind::Integer: return integer;
        // SQLite keeps a whole real number as an integer.
        case Kind::Real: return integer || type == 7;
        case Kind::Text: return type >= 13 && type % 2 == 1;
        case Kind::Any: return true;
    }
    return false;
}

Value ReadValue(std::uint64_t type, const unsigned char* at, std::uint64_t size) {
    if (type == 0) return nullptr;
    if (type == 8) return std::int64_t{0};
    if (type == 9) return std::int64_t{1};
    if (type == 7) {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = (bits << 8) | at[i];
        return std::bit_cast<double>(bits);
    }
    if (type <= 6) {
        // Big-endian two's complement of that many bytes.
        std::uint64_t bits = (at[0] & 0x80) ? ~std::uint64_t{0} : 0;
        // Starting from all ones keeps the sign: the two bytes 0xFF 0x38 come out as -200 rather
        // than 65336.
        for (std::uint64_t i = 0; i < size; ++i) bits = (bits << 8) | at[i];
        return static_cast<std::int64_t>(bits);
    }
    std::string bytes(reinterpret_cast<const char*>(at), size);
    if (type % 2 == 1) return bytes;
    return Bytes{std::move(bytes)};
}

// A record that fits the shape exactly, to the last byte of the payload.
std::optional<Row> Record(const unsigned char* body, std::uint64_t length, const LoosePages::Shape& shape) {
    const unsigned char* end = body + length;
    std::uint64_t headerSize = 0;
    const int took = Varint(body, end, headerSize);
    // The header size counts its own bytes. A header of 03 17 01 is three bytes long and names two
    // types, 23 for five bytes of text and 1 for a one-byte integer, so the payload must be
    // exactly 3 + 5 + 1 = 9 bytes.
    if (took == 0 || headerSize < static_cast<std::uint64_t>(took) || headerSize > length) return std::nullopt;
    std::vector<std::uint64_t> types;
    for (std::uint64_t at = static_cast<std::uint64_t>(took); at < headerSize;) {
        std::uint64_t type = 0;
        const int step = Varint(body + at, body + headerSize, type);
        if (step == 0 || types.size() == shape.size()) return std::nullopt;
        types.push_back(type);
        at += static_cast<std::uint64_t>(step);
    }
    if (types.size() != shape.size()) return std::nullopt;
    std::uint64_t data = headerSize;
    Row row;
    for (std::size_t i = 0; i < types.size(); ++i) {
        const std::optional<std::uint64_t> size = ValueSize(types[i]);
        // `data` never exceeds `length`, so the subtraction can't wrap, whereas adding a huge size
        // to `data` could.
        if (!size || !Fits(types[i], shape[i]) || *size > length - data) return std::nullopt;
        Value value = ReadValue(types[i], body + data, *size);
        if (const auto* text = std::get_if<std::string>(&value); text && !IsUtf8(*text)) return std::nullopt;
        row.push_back(std::move(value));
        data += *size;
    }
    if (data != length) return std::nullopt;
    return row;
}

}  // namespace

std::optional<LoosePages> LoosePages::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return FromBytes(std::string{std::istreambuf_iterator<char>(in), {}});
}

std::optional<LoosePages> LoosePages::FromBytes(std::string bytes) {
    // These stay in force when the file header is damaged or implausible, so the pages can still
    // be tried at SQLite's default size.
    std::uint32_t pageSize = 4096, reserved = 0;
    if (bytes.size() >= 100 && bytes.compare(0, Magic.size(), Magic) == 0) {
        const auto* header = reinterpret_cast<const unsigned char*>(bytes.data());
        // 65536 doesn't fit in the two-byte field, so SQLite writes it as 1.
        const std::uint32_t stated = Big16(header + 16) == 1 ? 65536 : Big16(header + 16);
        // With the reserved bytes under half a page, at least 257 stay usable, so `_usable - 35`
        // in LeafCells can't wrap.
        if (stated >= 512 && stated <= 65536 && std::has_single_bit(stated) && header[20] < stated / 2) {
            pageSize = stated;
            reserved = header[20];
        }
    }
    if (bytes.size() < pageSize) return std::nullopt;
    return LoosePages(std::move(bytes), pageSize, pageSize - reserved);
}

LoosePages::LoosePages(std::string bytes, std::uint32_t pageSize, std::uint32_t usable)
    : _bytes(std::move(bytes)), _pageSize(pageSize), _usable(usable) {}

std::uint32_t LoosePages::Pages() const { return static_cast<std::uint32_t>(_bytes.size() / _pageSize); }

// Numbers start at 1. Callers must check them against Pages() first, since 0 or a number too high
// points outside the bytes.
const unsigned char* LoosePages::Page(std::uint32_t number) const {
    return reinterpret_cast<const unsigned char*>(_bytes.data()) + std::size_t{number - 1} * _pageSize;
}

namespace {

// The first page's own header follows the file's.
std::uint32_t HeaderAt(std::uint32_t page) { return page == 1 ? 100 : 0; }

// Where a page's cells may begin: the places its list of cells names, then every place of its cells' area, walked
// cell by cell past the free blocks, since a damaged list hides the cells but not the cells themselves. `parse` says
// how long a cell is at that place, or 0 where none is.
template <class Parse>
void EachCell(const unsigned char* page, std::uint32_t header, std::uint32_t headerSize, std::uint32_t usable,
              Parse&& parse) {
    const std::uint32_t cells = Big16(page + header + 3);
    std::uint32_t area = Big16(page + header + 5);
    if (area == 0) area = 65536;
    const std::uint32_t listEnd = header + headerSize + 2 * cells;
    std::set<std::uint32_t> tried;
    // The listed cells come first because both parsers keep the first entry they meet for a
    // number, so a listed cell wins over a leftover copy found by the walk.
    for (std::uint32_t i = 0; i < cells && header + headerSize + 2 * i + 2 <= usable; ++i) {
        const std::uint32_t at = Big16(page + header + headerSize + 2 * i);
        if (at >= listEnd && at < usable && tried.insert(at).second) parse(at);
    }
    std::map<std::uint32_t, std::uint32_t> free;
    // Each free block holds the place of the next one and its own size. The count ends a chain
    // that loops, and the minimum of 4 keeps the walk moving past a block whose size is damaged.
    for (std::uint32_t at = Big16(page + header + 1), count = 0; at != 0 && at + 4 <= usable && count < usable / 4;
         at = Big16(page + at), ++count)
        free.emplace(at, std::max<std::uint32_t>(4, Big16(page + at + 2)));
    for (std::uint32_t at = std::max(area < usable ? area : listEnd, listEnd); at + 2 <= usable;) {
        if (const auto block = free.find(at); block != free.end()) {
            at += block->second;
            continue;
        }
        const std::uint32_t length = tried.contains(at) ? 0 : parse(at);
        // Where nothing parses, the walk goes on by one byte, so it can meet the next readable
        // cell after a damaged stretch.
        at += length == 0 ? 1 : length;
    }
}

}  // namespace

std::uint8_t LoosePages::Kind(std::uint32_t page) const { return Page(page)[HeaderAt(page)]; }

// Reads each cell as payload size, row number and record, and gives back those that fit `shape`. A
// page out of range or of another kind gives an empty list, so callers may pass inner pages
// without checking.
std::vector<LoosePages::Cell> LoosePages::LeafCells(std::uint32_t page, const Shape& shape) const {
    std::vector<Cell> cells;
    if (page < 1 || page > Pages() || Kind(page) != TableLeaf) return cells;
    const unsigned char* bytes = Page(page);
    const unsigned char* end = bytes + _usable;
    std::set<std::int64_t> numbers;
    EachCell(bytes, HeaderAt(page), 8, _usable, [&](std::uint32_t at) -> std::uint32_t {
        std::uint64_t payload = 0, number = 0;
        const int first = Varint(bytes + at, end, payload);
        if (first == 0) return 0;
        const int second = Varint(bytes + at + first, end, number);
        // A row longer than this runs on into pages of its own.
        if (second == 0 || payload > _usable - 35) return 0;
        const unsigned char* body = bytes + at + first + second;
        if (payload > static_cast<std::uint64_t>(end - body)) return 0;
        std::optional<Row> row = Record(body, payload, shape);
        if (!row) return 0;
        // The first row with a number is kept. A repeat still returns its length, so the walk
        // steps over it.
        if (numbers.insert(static_cast<std::int64_t>(number)).second)
            cells.push_back({static_cast<std::int64_t>(number), std::move(*row)});
        return static_cast<std::uint32_t>(first + second + payload);
    });
    return cells;
}

// Descends from `page` and notes in `found` which row numbers a leaf may hold: more than `above`,
// up to `upTo`. An inner page's keys split its own range, so keys 100 and 200 give the children up
// to 100, 101 to 200, and the rest above 200.
void LoosePages::Leaves(std::uint32_t page, std::int64_t above, std::int64_t upTo, int depth,
                        std::map<std::uint32_t, std::pair<std::int64_t, std::int64_t>>& found) const {
    if (depth > MostDepth || page < 1 || page > Pages()) return;
    const std::uint8_t kind = Kind(page);
    if (kind == TableLeaf) {
        found.try_emplace(page, above, upTo);
        return;
    }
    if (kind != TableInterior || found.contains(page)) return;
    // An inner page is met once.
    found.emplace(page, std::pair{std::int64_t{1}, std::int64_t{0}});
    const unsigned char* bytes = Page(page);
    const unsigned char* end = bytes + _usable;
    const auto isPage = [this](std::uint32_t child) {
        return child >= 2 && child <= Pages() && (Kind(child) == TableLeaf || Kind(child) == TableInterior);
    };
    std::map<std::int64_t, std::uint32_t> children;
    EachCell(bytes, HeaderAt(page), 12, _usable, [&](std::uint32_t at) -> std::uint32_t {
        if (at + 5 > _usable) return 0;
        const std::uint32_t child = Big32(bytes + at);
        std::uint64_t key = 0;
        const int took = Varint(bytes + at + 4, end, key);
        if (took == 0 || !isPage(child)) return 0;
        children.try_emplace(static_cast<std::int64_t>(key), child);
        return 4 + static_cast<std::uint32_t>(took);
    });
    std::int64_t below = above;
    for (const auto& [key, child] : children) {
        // Out of order: no cell of this page.
        if (key <= below || key > upTo) continue;
        Leaves(child, below, key, depth + 1, found);
        below = key;
    }
    // The last child has no key; its page number sits in the final four bytes of the 12-byte
    // header, and it takes what is left of the range.
    if (const std::uint32_t last = Big32(bytes + HeaderAt(page) + 8); isPage(last))
        Leaves(last, below, upTo, depth + 1, found);
}

std::map<std::string, std::uint32_t> LoosePages::Roots() const {
    // The list of tables is a table itself, whose first page is the file's first.
    const Shape schema = {{Column::Kind::Text, true},
                          {Column::Kind::Text, true},
                          {Column::Kind::Text, true},
                          {Column::Kind::Integer, false},
                          {Column::Kind::Any, false}};
    std::map<std::uint32_t, std::pair<std::int64_t, std::int64_t>> leaves;
    Leaves(1, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), 0, leaves);
    std::map<std::string, std::uint32_t> roots;
    for (const auto& [page, bounds] : leaves) {
        for (const Cell& cell : LeafCells(page, schema)) {
            // The schema lists indexes, views and triggers too. The std::get calls can't throw,
            // since Fits demands text in these two columns.
            if (std::get<std::string>(cell.values[0]) != "table") continue;
            const auto* root = std::get_if<std::int64_t>(&cell.values[3]);
            if (root && *root >= 2 && *root <= Pages())
                roots.try_emplace(std::get<std::string>(cell.values[1]), static_cast<std::uint32_t>(*root));
        }
    }
    return roots;
}

// Gathers rows in two passes: first from the leaves that the given roots lead to, then from leaves
// without a claim. The second pass goes by `shapes` alone, so a table missing from `roots` can
// still get rows.
std::map<std::string, std::vector<Row>> LoosePages::Rows(const std::map<std::string, std::uint32_t>& roots,
                                                         const std::map<std::string, Shape>& shapes) const {
    std::map<std::string, std::map<std::uint32_t, std::pair<std::int64_t, std::int64_t>>> leaves;
    std::map<std::uint32_t, int> claims;
    for (const auto& [table, root] : roots) {
        if (!shapes.contains(table)) continue;
        auto& own = leaves[table];
        Leaves(root, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), 0, own);
        for (const auto& [page, bounds] : own) ++claims[page];
    }
    std::map<std::string, std::vector<Row>> rows;
    for (const auto& [table, own] : leaves) {
        for (const auto& [page, bounds] : own) {
            // A page that several trees reach goes to none of them, as nothing here tells whose it
            // is. Having a claim, it is left out of the second pass too.
            if (claims[page] > 1) continue;
            for (Cell& cell : LeafCells(page, shapes.at(table)))
                if (cell.number > bounds.first && cell.number <= bounds.second)
                    rows[table].push_back(std::move(cell.values));
        }
    }
    // The leaves that no tree leads to any more go to the one table whose rows they hold, if only one could.
    for (std::uint32_t page = 2; page <= Pages(); ++page) {
        if (Kind(page) != TableLeaf || claims.contains(page)) continue;
        const std::string* owner = nullptr;
        std::vector<Cell> owned;
        bool shared = false;
        for (const auto& [table, shape] : shapes) {
            std::vector<Cell> cells = LeafCells(page, shape);
            if (cells.empty()) continue;
            // A second table whose shape fits ends the search, and the page is then passed over
            // rather than given to either.
            shared = owner != nullptr;
            owner = &table;
            owned = std::move(cells);
            if (shared) break;
        }
        if (!owner || shared) continue;
        // No inner page gives bounds here, so the row numbers go unchecked.
        for (Cell& cell : owned) rows[*owner].push_back(std::move(cell.values));
    }
    return rows;
}

}  // namespace Storage
