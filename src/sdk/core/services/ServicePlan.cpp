#include "sdk/core/services/ServicePlan.h"

#include <fmt/format.h>

#include "sdk/core/collections/ExtensionMethods.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/services/ServicesFacadeConfigNode.h"
#include "sdk/core/system/ReflectionUtility.h"

namespace Helvanta::Initialization {
namespace {

using Services = std::vector<PlannedService>;

bool IsConfigurable(const ServiceCatalog::Contract& contract) { return !contract.second.typeKey.empty(); }

PlannedService Planned(const ServiceCatalog& catalog, const ClassType& type, const ServiceCatalog::Contract* contract) {
    PlannedService service{&type, contract ? contract->first : &type.Info(), catalog.RulesOf(type)};
    service.rules.failsCore |= contract && contract->second.failsCore;
    return service;
}

const ClassType* ConfiguredType(const ServiceContract& contract, const ServicesFacadeConfigNode& facade) {
    const std::string name = facade.ServiceTypeName(contract.typeKey);
    const ClassType* type =
        Utility::ReflectionUtility::GetTypeIncludingFormerNames(name.empty() ? contract.defaultType : name);
    if (!type && !name.empty()) {
        Log::ErrorFormat(
            "The reflected type {0} was not found in Assembly. This might have happened because of namespace change. "
            "Please verify your 'Services Facade Config'",
            name);
    }
    return type;
}

Services ChooseServices(const ServiceCatalog& catalog, const ServicesFacadeConfigNode& facade) {
    Services services;
    for (const auto& [type, rules] : catalog.Services()) {
        const ServiceCatalog::Contract* identity = nullptr;
        for (const ServiceCatalog::Contract& contract : catalog.Contracts()) {
            if (type->ConvertsTo(*contract.first) && (!identity || IsConfigurable(contract))) identity = &contract;
        }
        if (!identity || !IsConfigurable(*identity)) services.push_back(Planned(catalog, *type, identity));
    }
    for (const ServiceCatalog::Contract& contract : catalog.Contracts()) {
        if (const ClassType* type = IsConfigurable(contract) ? ConfiguredType(contract.second, facade) : nullptr)
            services.push_back(Planned(catalog, *type, &contract));
    }
    return services;
}

std::vector<const PlannedService*> Matching(const Services& services, const ServiceTypes& types) {
    std::vector<const PlannedService*> matching;
    for (const PlannedService& service : services) {
        if (std::ranges::any_of(types, [&](const auto* type) { return service.Matches(*type); }))
            matching.push_back(&service);
    }
    return matching;
}

bool CheckRequirements(const PlannedService& service, const Services& services) {
    std::vector<std::string> missing;
    std::string redundant;
    for (const std::type_info* type : service.rules.required.value_or(ServiceTypes())) {
        const auto candidates = Matching(services, {type});
        if (candidates.empty()) missing.push_back(fmt::format("'{}'", DottedName(*type)));
        if (candidates.size() < 2) continue;
        redundant += fmt::format("\n'{}': ", DottedName(*type));
        for (const PlannedService* each : candidates) redundant += fmt::format("'{}', ", each->serviceType->FullName());
    }
    if (missing.empty() && redundant.empty()) return true;

    std::string message = fmt::format("Cannot Initialize Core. Services required by '{}' are not set up correctly.",
                                      service.serviceType->FullName());
    if (!missing.empty()) message += fmt::format("\nMissing required services: {}.", fmt::join(missing, ", "));
    if (!redundant.empty()) message += "\nRedundant implementations found of required service types:" + redundant;
    Log::Error(message +
               "\nCheck Service Facade Config Node, install missing services or remove redundant implementations of "
               "services.");
    return false;
}

std::vector<const PlannedService*> DependenciesOf(const PlannedService& service, const Services& services,
                                                  const ServiceTypes& configurable) {
    const ServiceRules& rules = service.rules;
    if (!rules.after && !rules.required) {
        auto dependencies = Matching(services, configurable);
        std::erase(dependencies, &service);
        return dependencies;
    }
    auto dependencies = Matching(services, rules.after.value_or(ServiceTypes()));
    std::ranges::copy(Matching(services, rules.required.value_or(ServiceTypes())), std::back_inserter(dependencies));
    return dependencies;
}

}  // namespace

std::optional<Services> PlanServices(const ServiceCatalog& catalog, const ServicesFacadeConfigNode& facade) {
    const Services services = ChooseServices(catalog, facade);
    if (std::ranges::count_if(services, [&](const auto& service) { return !CheckRequirements(service, services); }) > 0)
        return {};

    ServiceTypes configurable;
    for (const ServiceCatalog::Contract& contract : catalog.Contracts()) {
        if (IsConfigurable(contract)) configurable.push_back(contract.first);
    }
    std::vector<const PlannedService*> unsorted;
    for (const PlannedService& service : services) unsorted.push_back(&service);

    Services plan;
    const auto dependencies = [&](const PlannedService* service) {
        return DependenciesOf(*service, services, configurable);
    };
    const auto name = [](const PlannedService* service) { return service->serviceType->FullName(); };
    try {
        for (const PlannedService* service : ExtensionMethods::TopologicalSort(unsorted, dependencies, name))
            plan.push_back(*service);
    } catch (const ExtensionMethods::CyclicDependency& error) {
        Log::ErrorFormat(
            "Core initialization failed. Cyclic dependency between services found. Details can be found in inner "
            "exception:\n'{0}'",
            error.what());
        return {};
    }
    return plan;
}

std::string DottedName(const std::type_info& type) { return Strings::Replace(NameOfType(type), "::", "."); }

}  // namespace Helvanta::Initialization
