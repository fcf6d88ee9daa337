#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/managers/ManagerId.h"
#include "engine/core/async/Task.h"

class Sprite;

// One manager of a company: who they are, and the level the player has brought them to.
// Shared between the company's CompanyManagerConfig and the element they work for.
class ManagerConfig : public Object {
    REFLECTED(ManagerConfig);

    ManagerConfig() = default;
    explicit ManagerConfig(ManagerId id) : _id(std::move(id)) {}

    const ManagerId& ID() const { return _id; }
    ManagerBonusType BonusType() const { return _id.BonusType; }
    const AssemblyElementId& AssemblyId() const { return _id.ElementId; }
    const std::string& Company() const { return _id.Company(); }
    ManagerScope Scope() const { return _id.Scope(); }
    AssemblyType GetAssemblyType() const { return _id.GetAssemblyType(); }
    int FactoryIndex() const { return _id.FactoryIndex(); }
    int LineIndex() const { return _id.LineIndex(); }
    bool IsLineId() const { return _id.ElementId.IsAssemblyLineType(); }
    void ReassignId(const AssemblyElementId& elementId) { _id.ElementId = elementId; }
    std::string ToString() const override { return _id.ToString(); }

    // The portrait named by IconAsset.
    Sprite RuntimeLoadedIcon() const;
    // Loads that portrait now, so that no window waits for it when it first shows.
    Task<> LoadIcon() const;

    ManagerRarity Rarity = ManagerRarity::Common;
    // The company rank from which the cards can be had.
    int Rank = 0;
    // 0 until hired.
    int Level = 0;
    // Content gives it as "NameKey", a text key that is looked up once: people keep their names in every language.
    std::string Name;
    std::string IconAsset;
    std::string ModelAssetName = "manager_t1_f1";
    // How the balance document and rewards name this manager.
    std::string ExportID;

private:
    ManagerId _id;
};

using ManagerConfigList = std::vector<std::shared_ptr<ManagerConfig>>;

namespace ManagerConfigListExtensions {

// Sets every level to 0 and returns the same list.
const ManagerConfigList& ClearLevels(const ManagerConfigList& configs);

}  // namespace ManagerConfigListExtensions
