#pragma once

#include <functional>

#include "sdk/core/log/Log.h"
#include "sdk/core/services/CoreService.h"
#include "sdk/data/IDataService.h"

namespace Helvanta::PlayFabProfileService {

// One current container of the data service, the default cloud one at first: saving it, one property of it, and
// moving all properties to another container, which then becomes the current one.
class DataManagerService final : public CoreService {
    REFLECTED(DataManagerService);

    // The default cloud container until a move makes another one current.
    const std::string& CurrentContainerKey();
    bool IsBusy() const { return _isBusy; }
    // Called whenever the current container has been initialised.
    std::function<void()> OnDataInitialized;

    void SaveData();
    void SwitchContainerAndMoveCurrentData(const std::string& newContainerKey);
    // Initialises both containers where needed first.
    void MoveData(const std::string& fromContainerKey, const std::string& toContainerKey,
                  std::function<void(bool)> onMoveCompleted);

    // The type's default unless the current container holds a property of that key and type.
    template <class T>
    T GetData(const std::string& key) {
        if (!CurrentIsInitialized() || !HoldsPropertyOf<T>(key)) return T{};
        const T value = _data->GetProperty<T>(key, T{}, CurrentContainerKey())->Value();
        LogData("Get Data: {0} = {1}", key, value);
        return value;
    }
    template <class T>
    void SetData(const std::string& key, T value) {
        if (!CurrentIsInitialized()) return;
        _isBusy = true;
        if (!HoldsPropertyOf<T>(key)) return Refuse(key);
        const auto property = _data->GetProperty<T>(key, T{}, CurrentContainerKey());
        property->SetValue(std::move(value));
        LogData("Set Data: {0} = {1}", key, property->Value());
        SaveProperty(key);
    }

private:
    void OnInitialize() override;
    void OnDeinitialize() override { _containerEvents.Clear(); }

    bool CurrentIsInitialized();
    template <class T>
    bool HoldsPropertyOf(const std::string& key) {
        const Data::PropertyValueType* type = _data ? _data->GetPropertyValueType(key) : nullptr;
        return type && type->name == Data::PropertyValueType::Of<T>().name;
    }
    template <class T>
    static void LogData(const char* format, const std::string& key, const T& value) {
        Log::InfoFormat(format, key, value);
    }
    void Refuse(const std::string& key);
    void SaveProperty(const std::string& key);
    void MoveCompleted(const std::string& toContainerKey, bool success);
    void EnsureInitialized(const std::string& containerKey, std::function<void(bool)> done);

    Ref<Data::IDataService> _data;
    std::string _currentContainerKey;
    bool _isBusy = false;
    DisposableGroup _containerEvents;
};

// Moves a player's properties once from one container to another, "DataPoint" to "Playfab" by default, after a login
// whose player's entity lacks the flag object, and then writes the flag. Only where the configuration asks for it.
class DataMigrationService final : public CoreService {
    REFLECTED(DataMigrationService);

private:
    void OnInitialize() override;
    void OnDeinitialize() override { _loggedIn = {}; }
    void CheckMigration();
    void Migrate(std::string entityId, std::string entityType);

    Subscription _loggedIn;
};

}  // namespace Helvanta::PlayFabProfileService
