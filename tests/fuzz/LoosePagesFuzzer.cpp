#include "Fuzzer.h"
#include "server/storage/LoosePages.h"

// A damaged database file, read page by page: whatever its bytes, every row given back has its table's columns.
void Fuzz(std::string_view input) {
    using Kind = Storage::LoosePages::Column::Kind;
    std::optional<Storage::LoosePages> pages = Storage::LoosePages::FromBytes(std::string(input));
    if (!pages) return;
    const std::map<std::string, Storage::LoosePages::Shape> shapes = {
        {"events", {{Kind::Text, true}, {Kind::Integer, true}, {Kind::Real, true}}},
        {"pairs", {{Kind::Text, true}, {Kind::Text, false}}},
        {"blobs", {{Kind::Any, true}}},
    };
    std::map<std::string, std::uint32_t> roots = pages->Roots();
    for (std::uint32_t page = 1; page <= 4; ++page) roots.try_emplace("blobs", page);
    for (const auto& [table, rows] : pages->Rows(roots, shapes))
        for (const Storage::Row& row : rows) Require(row.size() == shapes.at(table).size());
}
