/*
 * Reads and writes each flag as a bool property in the default local container of the data
 * service. Each function looks the service up anew and copes with there being none: Get answers
 * false, Set reports false and Ready ends. Get and Set do not wait for the container, so a caller
 * that depends on the stored value awaits Ready first.
 */
#include "sdk/playfab/LocalFlag.h"

#include "sdk/core/Core.h"
#include "sdk/data/IDataService.h"

namespace Helvanta::PlayFab {

bool LocalFlag::Get(std::string_view key) {
    const Ref<Data::IDataService> data = Core::Data();
    return data && data->GetProperty<bool>(std::string(key), false, data->DefaultLocalContainerKey())->Value();
}

void LocalFlag::Set(std::string_view key, bool value, std::function<void(bool)> callback) {
    const Ref<Data::IDataService> data = Core::Data();
    if (!data) {
        if (callback) callback(false);
        return;
    }
    const auto flag = data->GetProperty<bool>(std::string(key), false, data->DefaultLocalContainerKey());
    // Every login marks its identity as linked again; what is stored already needs no save.
    if (flag->Value() == value && data->IsContainerInitialized(data->DefaultLocalContainerKey())) {
        // Equal values are enough only once the container is up. Before that the value may be just
        // the default, so Set(key, false) still goes on to save.
        if (callback) callback(true);
        return;
    }
    flag->SetValue(value);
    data->SavePropertyImmediately(std::string(key),
                                  [callback = std::move(callback)](const std::string&, const Data::DataResult& result) {
                                      // A null result counts as not stored.
                                      if (callback) callback(result && result->IsSuccess());
                                  });
}

Task<> LocalFlag::Ready() {
    for (;;) {
        const Ref<Data::IDataService> data = Core::Data();
        if (!data) co_return;
        const std::string container = data->DefaultLocalContainerKey();
        if (data->IsContainerInitialized(container) || !data->IsContainerInitializing(container)) co_return;
        // Either event ends the wait; the loop looks at which container it was for.
        co_await WhenAny(Task<>(NextValue(data->ContainerInitializationSucceeded())),
                         Task<>(NextValue(data->ContainerInitializationFailed())));
    }
}

}  // namespace Helvanta::PlayFab
