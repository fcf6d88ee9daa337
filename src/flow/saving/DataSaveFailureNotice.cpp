/*
 * Turns write failures reported by the SDK's data service into a toast. Each start of the core
 * runs Attach, whose two listeners pass failed container and property saves to Tell, which spaces
 * the toasts out.
 */
#include "flow/saving/DataSaveFailureNotice.h"

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "sdk/core/Core.h"
#include "sdk/data/IDataService.h"
#include "sdk/data/providers/PlayerPrefsDataProvider.h"
#include "windows/toast/OpenToastCommand.h"

namespace {

// One failed flush may end several saves at once; the player hears of it once.
constexpr double QuietSeconds = 1;

bool IsWriteFailure(const Helvanta::Data::DataResult& result) {
    // Other kinds of failure, and a null result, give false and stay silent.
    return dynamic_cast<const Helvanta::Data::StoreWriteFailed*>(result.get()) != nullptr;
}

}  // namespace

DataSaveFailureNotice::DataSaveFailureNotice() {
    _coreStarts = Core::InitializationSucceeded().Subscribe([this] { Attach(); });
    if (Core::IsInitialized()) Attach();
}

void DataSaveFailureNotice::Attach() {
    // Cleared first, so that attaching again never doubles the listeners.
    _failures.Clear();
    const Ref<Helvanta::Data::IDataService> data = Core::Data();
    if (!data) return;
    _failures +=
        data->SavingContainerFinished().Subscribe([this](const std::string&, const Helvanta::Data::DataResult& result) {
            if (IsWriteFailure(result)) Tell();
        });
    _failures +=
        data->SavingPropertyFinished().Subscribe([this](const std::string&, const Helvanta::Data::DataResult& result) {
            if (IsWriteFailure(result)) Tell();
        });
}

void DataSaveFailureNotice::Tell() {
    if (Application::IsQuitting()) return;
    // Negative means not told yet. After a toast at 10.0, a failure at 10.6 is dropped and one at
    // 11.0 is told.
    if (_toldAt >= 0 && Time::RealTime() - _toldAt < QuietSeconds) return;
    _toldAt = Time::RealTime();
    OpenToastCommand::OfKey("save_failed").Execute();
}
