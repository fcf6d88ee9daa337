/*
 * Translates what a daily deal offers into the general item category, name by name.
 */
#include "economy/inventory/ItemCategory.h"

#include <stdexcept>

ItemCategory CustomItemTypeExtensions::ToItemCategory(CustomItemType customItemType) {
    switch (customItemType) {
        case CustomItemType::ManagerCard: return ItemCategory::ManagerCard;
        case CustomItemType::Chest: return ItemCategory::Chest;
        case CustomItemType::Gold: return ItemCategory::Gold;
        case CustomItemType::Research: return ItemCategory::Research;
        case CustomItemType::Trophies: return ItemCategory::Trophy;
    }
    // The switch covers each named value, so only a number cast from outside the enum gets this
    // far.
    throw std::out_of_range("customItemType");
}
