#include "sdk/core/services/CoreService.h"

#include "engine/core/reflection/Type.h"
#include "sdk/core/log/Log.h"

namespace Helvanta {
namespace {

void WarnAlreadyInitialized(const Object& service) {
    Log::WarningFormat("Cannot initialize service of type '{0}'. It's already initialized.",
                       service.GetType().FullName());
}

void WarnNotInitialized(const Object& service) {
    Log::WarningFormat("Cannot deinitialize service of type '{0}'. It is not initialized.",
                       service.GetType().FullName());
}

}  // namespace

void CoreService::Initialize() {
    if (_isInitialized) return WarnAlreadyInitialized(*this);
    OnInitialize();
    _isInitialized = true;
}

void CoreService::Deinitialize() {
    if (!_isInitialized) return WarnNotInitialized(*this);
    OnDeinitialize();
    _isInitialized = false;
}

void AsyncCoreService::Initialize() {
    if (_isInitialized) return WarnAlreadyInitialized(*this);
    WillInitialize();
    OnInitialize([self = Ref(this)](bool succeeded) {
        if (!self) return;
        self->_isInitialized = succeeded;
        succeeded ? self->InitializationSucceeded() : self->InitializationFailed();
    });
}

void AsyncCoreService::Deinitialize() {
    if (!_isInitialized) {
        WarnNotInitialized(*this);
        return FinishDeinitialization();
    }
    WillDeinitialize();
    OnDeinitialize([self = Ref(this)] {
        if (self) self->FinishDeinitialization();
    });
}

void AsyncCoreService::FinishDeinitialization() {
    _isInitialized = false;
    Deinitialized();
}

}  // namespace Helvanta
