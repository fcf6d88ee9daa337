#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Json.h"
#include "engine/core/reflection/JsonMapping.h"
#include "sdk/core/collections/SmartProperty.h"

namespace Helvanta::Data {

// What the data layer needs to know of a stored property's value type: its stored name, how to make a holder, and how
// to move values between holders and stored text without knowing the type.
struct PropertyValueType {
    std::string name;
    const std::type_info* info = nullptr;
    std::shared_ptr<ISmartProperty> (*create)() = nullptr;
    bool (*isHolder)(const ISmartProperty&) = nullptr;
    // Sets `target` to the value of `source`, with its change events. False when either holds another type.
    bool (*copy)(ISmartProperty& target, const ISmartProperty& source) = nullptr;
    void (*write)(const ISmartProperty& holder, Json& json) = nullptr;
    // Throws DataError for text that does not fit. Sets quietly.
    void (*read)(ISmartProperty& holder, const Json& json) = nullptr;
    // A copy of the holder's value, to be written out later (as `write` would) on any thread.
    std::shared_ptr<const void> (*keep)(const ISmartProperty& holder) = nullptr;
    void (*writeKept)(const void* kept, Json& json) = nullptr;
    std::string (*text)(const ISmartProperty& holder) = nullptr;

    template <class T>
    static const PropertyValueType& Of();
    // Null for a name that no value type of this run has been registered under.
    static const PropertyValueType* Named(std::string_view name);
    // The registered value type of a holder; null when none of this run's types is its own.
    static const PropertyValueType* OfHolder(const ISmartProperty& holder);

private:
    static const PropertyValueType& Register(PropertyValueType type);
};

template <class T>
const PropertyValueType& PropertyValueType::Of() {
    static const PropertyValueType& type = Register({
        .name = TypeOf<T>().Name(),
        .info = &typeid(T),
        .create = []() -> std::shared_ptr<ISmartProperty> { return std::make_shared<SmartProperty<T>>(); },
        .isHolder =
            [](const ISmartProperty& holder) { return dynamic_cast<const SmartProperty<T>*>(&holder) != nullptr; },
        .copy =
            [](ISmartProperty& target, const ISmartProperty& source) {
                auto* to = dynamic_cast<SmartProperty<T>*>(&target);
                const auto* from = dynamic_cast<const SmartProperty<T>*>(&source);
                if (!to || !from) return false;
                to->SetValue(from->Value());
                return true;
            },
        .write =
            [](const ISmartProperty& holder, Json& json) {
                ToJson(static_cast<const SmartProperty<T>&>(holder).Value(), json, {.enumsAsNumbers = true});
            },
        .read =
            [](ISmartProperty& holder, const Json& json) {
                T value{};
                ReadJson(TypeOf<T>(), &value, json, {.enumsAsNumbers = true, .unknownIsError = false});
                static_cast<SmartProperty<T>&>(holder).Update(std::move(value));
            },
        .keep = [](const ISmartProperty& holder) -> std::shared_ptr<const void> {
            return std::make_shared<const T>(static_cast<const SmartProperty<T>&>(holder).Value());
        },
        .writeKept = [](const void* kept,
                        Json& json) { ToJson(*static_cast<const T*>(kept), json, {.enumsAsNumbers = true}); },
        .text =
            [](const ISmartProperty& holder) {
                return ToJsonText(static_cast<const SmartProperty<T>&>(holder).Value(), {.enumsAsNumbers = true});
            },
    });
    return type;
}

}  // namespace Helvanta::Data
