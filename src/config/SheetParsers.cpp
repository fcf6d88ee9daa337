/*
 * Turns rows pasted from a spreadsheet into the tables of the economy calculators. RowsOf cuts the
 * text into Row objects, which read cells by position and throw DataError for what they cannot
 * read; each parser then maps positions to fields. The manager tables share ParseLevels, which
 * gets its column order from the caller. Column order is the whole contract with the sheet, since
 * headers are not used to find a cell.
 */
#include "config/SheetParsers.h"

#include <algorithm>

#include "economy/managers/ManagerBonuses.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Type.h"
#include "framework/log/BridgeLog.h"

namespace {

class Row {
public:
    explicit Row(const std::string& text) : _text(text), _cells(Strings::Split(text, "\t")) {}

    bool IsBlank() const { return Strings::Trim(_text).empty(); }
    // One cell that is neither empty nor a "Level" caption makes the row data.
    bool IsHeader() const {
        return std::ranges::all_of(
            _cells, [](const std::string& cell) { return cell.empty() || cell.find("Level") != cell.npos; });
    }

    // Sheets write decimals with a point or a comma.
    double Decimal(std::size_t cell) const {
        // A comma is read as the decimal mark, so "1,25" gives 1.25; it does not group thousands.
        return Required(NumberFormat::TryParseDouble(Strings::Replace(Cell(cell), ",", ".")));
    }
    int Int(std::size_t cell) const { return Required(NumberFormat::TryParseInt(Cell(cell))); }
    bool Flag(std::size_t cell) const { return Int(cell) > 0; }

    // Changes only the cells. _text keeps the row as it was pasted, so error messages still show
    // the original.
    void KeepOnlyDigits() {
        for (std::string& cell : _cells)
            std::erase_if(cell, [](char character) { return character < '0' || character > '9'; });
    }

private:
    const std::string& Cell(std::size_t index) const {
        if (index >= _cells.size()) throw DataError("Too few cells in the row '" + _text + "'");
        return _cells[index];
    }

    template <class T>
    T Required(std::optional<T> number) const {
        if (!number) throw DataError("A cell is no number in the row '" + _text + "'");
        return *number;
    }

    std::string _text;
    std::vector<std::string> _cells;
};

// Turning "\r" into "\n" handles every style of line end: "\r\n" yields an extra empty line, which
// is dropped here. Lines of only spaces or tabs remain, and it is up to the parser to skip them.
std::vector<Row> RowsOf(const std::string& input) {
    std::vector<Row> rows;
    for (const std::string& line : Strings::Split(Strings::Replace(input, "\r", "\n"), "\n")) {
        if (!line.empty()) rows.emplace_back(line);
    }
    return rows;
}

// Cells are the level, one per entry of `columns` in that order, then research points and cards.
// Two columns put the points in cell 3 and the cards in cell 4.
std::vector<ManagerCalculator::LevelEntry> ParseLevels(const std::string& input,
                                                       std::initializer_list<ManagerBonusType> columns) {
    std::vector<ManagerCalculator::LevelEntry> levels;
    for (Row& row : RowsOf(input)) {
        if (row.IsBlank() || row.IsHeader()) continue;
        // Must follow the header check, because a caption such as "Level 1" would be left as "1"
        // and look like data.
        row.KeepOnlyDigits();
        ManagerCalculator::LevelEntry& entry = levels.emplace_back();
        std::size_t cell = 0;
        entry.level = row.Int(cell++);
        for (const ManagerBonusType type : columns) {
            const double number = row.Decimal(cell++);
            // An additive bonus becomes a multiplier: "12.50%" has been reduced to 1250, and 1250
            // / 10000 + 1 is 1.125. Written as "12.5%" it would be 125 and give 1.0125. Other
            // bonuses take the digits as a plain number.
            entry.bonuses.push_back(
                {type, static_cast<float>(ManagerBonuses::IsAdditive(type) ? number / 10000 + 1 : number)});
        }
        entry.requiredResearchPoints = row.Int(cell++);
        entry.requiredCards = row.Int(cell);
    }
    return levels;
}

using enum ManagerBonusType;

}  // namespace

void AssemblyLineCoefficientsParser::Parse(AssemblyLineCoefficients& target) const {
    int line = 0;
    for (const Row& row : RowsOf(input)) {
        if (row.IsBlank()) continue;
        // Built in full before the table is touched, so a bad cell leaves no half-filled entry.
        // The sheet lists both bases before both growths, hence the pairs 0 with 2 and 1 with 3.
        const AssemblyLineCoefficients::Entry entry{.factoryIndex = factoryIdx,
                                                    .lineIndex = line,
                                                    .upgradeCost = {row.Decimal(0), row.Decimal(2)},
                                                    .unitValue = {row.Decimal(1), row.Decimal(3)},
                                                    .productionTime = row.Decimal(4)};
        target.FindOrAdd(factoryIdx, line) = entry;
        BridgeLog::Log(std::to_string(line++), LogMessageType::EDITOR);
    }
    target.Sort();
}

void TransportationCoefficientsParser::Parse(TransportationCoefficients& trains,
                                             TransportationCoefficients& cranes) const {
    // Counts the rows that are not blank, and both the site and the table follow from it: rows 0
    // and 1 are the train and crane of site 0, rows 2 and 3 those of site 1. A row left out shifts
    // all that follow.
    int count = 0;
    for (const Row& row : RowsOf(input)) {
        if (row.IsBlank()) continue;
        const TransportationCoefficients::Entry entry{.factoryIndex = count / 2,
                                                      .upgradeCostCoeffs = {row.Decimal(0), row.Decimal(1)},
                                                      .capacityValueCoeffs = {row.Decimal(2), row.Decimal(3)},
                                                      .loadingSpeedCoeffs = {row.Decimal(4), row.Decimal(5)},
                                                      .movementSpeedCoeffs = {row.Decimal(6), row.Decimal(7)}};
        (count++ % 2 == 0 ? trains : cranes).FindOrAdd(entry.factoryIndex) = entry;
    }
    trains.Sort();
    cranes.Sort();
}

void TrainUpgradeScheduleRawTextParser::Parse(TrainUpgradeSchedule& target) const {
    // The old schedule is dropped before reading, so after an error the target holds just the rows
    // that came before it. Headers are not skipped here; the first cell must be a level.
    target = {};
    for (const Row& row : RowsOf(input)) {
        target.Append({.level = row.Int(0),
                       .upgradeCarriageCapacity = row.Flag(1),
                       .upgradeNumCarriages = row.Flag(2),
                       .upgradeLoadingSpeed = row.Flag(3),
                       .upgradeMovementSpeed = row.Flag(4)});
    }
}

void CraneUpgradeScheduleRawTextParser::Parse(CraneUpgradeSchedule& target) const {
    target = {};
    for (const Row& row : RowsOf(input)) {
        // Cranes have no carriages to add, so column 2 counts towards speed. A row of 7, 0, 1, 0,
        // 0 gives level 7 with only the speed upgrade.
        target.Append({.level = row.Int(0),
                       .upgradeCarriageCapacity = row.Flag(1),
                       .upgradeLoadingSpeed = row.Flag(3),
                       .upgradeMovementSpeed = row.Flag(4) || row.Flag(2)});
    }
}

void ManagerBonusParser::ParseCommon(ManagerCalculator& target) const {
    // The table is assigned once all rows are read; a bad cell throws earlier and leaves the
    // former table in place. The same holds for the other rarities.
    target.common = ParseLevels(input, {ProductionBoost, Capacity});
}

void ManagerBonusParser::ParseRare(ManagerCalculator& target) const {
    target.rare =
        ParseLevels(input, {ProductionBoost, OfflineProductionBoost, CriticalChance, CriticalValue, LoadingSpeed});
}

void ManagerBonusParser::ParseEpic(ManagerCalculator& target) const {
    target.epic = ParseLevels(input, {Discount, BonusCardWood, BonusCardStone, BonusCardIron, BonusResearchWood,
                                      BonusResearchStone, BonusResearchIron});
}

void ManagerBonusParser::ParseLegendary(ManagerCalculator& target) const {
    // As many columns as for the rare managers but in another order, so rows pasted under the
    // wrong rarity are read without an error.
    target.legendary =
        ParseLevels(input, {ProductionBoost, CriticalChance, CriticalValue, Discount, OfflineProductionBoost});
}
