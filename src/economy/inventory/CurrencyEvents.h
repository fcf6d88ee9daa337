#pragma once

#include <string>

#include "economy/inventory/GainType.h"
#include "economy/inventory/ItemCategory.h"
#include "framework/events/GameEvent.h"

// Gold and research points coming and going. Each is sent after the balance has changed.

struct CurrencyGainGameEvent : GameEvent {
    CurrencyGainGameEvent(int value, GainType gainType) : Value(value), Gain(gainType) {}

    int Value;
    GainType Gain;
};

struct HardCurrencyGainGameEvent : CurrencyGainGameEvent {
    using CurrencyGainGameEvent::CurrencyGainGameEvent;
};

struct ResearchGainGameEvent : CurrencyGainGameEvent {
    using CurrencyGainGameEvent::CurrencyGainGameEvent;
};

struct CurrencySpendGameEvent : GameEvent {
    CurrencySpendGameEvent(int quantity, std::string itemId, ItemCategory category)
        : Quantity(quantity), ItemId(std::move(itemId)), Category(category) {}

    int Quantity;
    std::string ItemId;
    ItemCategory Category;
};

struct HardCurrencySpendGameEvent : CurrencySpendGameEvent {
    using CurrencySpendGameEvent::CurrencySpendGameEvent;
};

struct ResearchPointsSpendGameEvent : CurrencySpendGameEvent {
    using CurrencySpendGameEvent::CurrencySpendGameEvent;
};

// The cash did not cover an upgrade or a new line.
struct NotEnoughMoneyGameEvent : GameEvent {};
