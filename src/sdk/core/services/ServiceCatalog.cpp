#include "sdk/core/services/ServiceCatalog.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Helvanta {

ServiceCatalog& ServiceCatalog::Current() { return Engine::Get<ServiceCatalog>(); }

void ServiceCatalog::AddContract(const std::type_info& type, ServiceContract contract) {
    std::erase_if(_contracts, [&](const Contract& known) { return *known.first == type; });
    _contracts.emplace_back(&type, std::move(contract));
}

void ServiceCatalog::AddService(const ClassType& type, ServiceRules rules) {
    TypeRegistry::Current().Add(type);
    std::erase_if(_services, [&](const Service& known) { return known.first == &type; });
    _services.emplace_back(&type, std::move(rules));
}

ServiceRules ServiceCatalog::RulesOf(const ClassType& type) const {
    const auto found = std::ranges::find(_services, &type, &Service::first);
    return found == _services.end() ? ServiceRules() : found->second;
}

}  // namespace Helvanta
