#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/storage/Storage.h"

namespace Storage {

// The pages of a damaged SQLite file read as bytes, for the rows that SQLite cannot reach through its trees any more:
// a table's leaves whose way from the root, or whose own list of cells, was overwritten still hold whole rows behind
// that list. Only rows that stand whole on one page are read (a row that runs on into further pages could not be
// told whole), and only into a table whose columns they fit.
class LoosePages {
public:
    // What a table's rows must look like.
    struct Column {
        enum class Kind { Integer, Real, Text, Any };
        Kind kind = Kind::Any;
        bool required = false;
    };
    using Shape = std::vector<Column>;

    // Reads the whole file; none when it holds no page.
    static std::optional<LoosePages> Read(const std::filesystem::path& file);
    static std::optional<LoosePages> FromBytes(std::string bytes);

    // The tables' first pages as the file's own list of tables gives them, read from its pages.
    std::map<std::string, std::uint32_t> Roots() const;

    // The rows of each table, keyed by its name: those on the leaves that its tree still leads to (within the row
    // numbers that lead there), and those on leaves that no tree leads to and whose rows fit no other table. A leaf
    // that two tables could claim is left out.
    std::map<std::string, std::vector<Row>> Rows(const std::map<std::string, std::uint32_t>& roots,
                                                 const std::map<std::string, Shape>& shapes) const;

private:
    struct Cell {
        std::int64_t number = 0;
        Row values;
    };

    LoosePages(std::string bytes, std::uint32_t pageSize, std::uint32_t usable);
    std::uint32_t Pages() const;
    const unsigned char* Page(std::uint32_t number) const;
    std::uint8_t Kind(std::uint32_t page) const;
    // The rows on a table's leaf that fit the shape.
    std::vector<Cell> LeafCells(std::uint32_t page, const Shape& shape) const;
    // A table's leaves, each with the row numbers that its tree leads to it with.
    void Leaves(std::uint32_t page, std::int64_t above, std::int64_t upTo, int depth,
                std::map<std::uint32_t, std::pair<std::int64_t, std::int64_t>>& found) const;

    std::string _bytes;
    std::uint32_t _pageSize = 0;
    std::uint32_t _usable = 0;
};

}  // namespace Storage
