#include "sdk/core/system/Exceptions.h"

#include "engine/core/Engine.h"
#include "sdk/core/json/PropertyTree.h"

namespace Helvanta {
namespace {

struct ErrorPolicy {
    bool throwExceptions = false;
    Subscription configured;
    Event<std::exception_ptr> wouldThrow;
};

void ApplyPolicy(const std::string& value) {
    Engine::Get<ErrorPolicy>().throwExceptions = Strings::EqualsIgnoreCase(value, "true");
}

}  // namespace

void Exceptions::Initialize(const PropertyTree* diagnosticsConfig) {
    const auto leaf = diagnosticsConfig ? diagnosticsConfig->GetProperty("throwExceptions") : nullptr;
    Engine::Get<ErrorPolicy>().configured = leaf ? leaf->ValueChanged.Subscribe(ApplyPolicy) : Subscription();
    ApplyPolicy(leaf ? leaf->Value() : "true");
}

void Exceptions::Deinitialize() { Engine::Get<ErrorPolicy>().configured.Dispose(); }

const Event<std::exception_ptr>& Exceptions::WouldThrow() { return Engine::Get<ErrorPolicy>().wouldThrow; }

void Exceptions::Raise(const std::exception_ptr& error) {
    const ErrorPolicy& policy = Engine::Get<ErrorPolicy>();
    if (policy.throwExceptions) std::rethrow_exception(error);
    policy.wouldThrow(error);
    EngineLog::Error("Exception has not been thrown! " + MessageOf(error));
}

}  // namespace Helvanta
