#pragma once

#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/reflection/Type.h"

namespace Helvanta {

using ServiceTypes = std::vector<const std::type_info*>;

template <class... Services>
ServiceTypes ServicesOf() {
    return {&typeid(Services)...};
}

// An interface by which a service is known.
struct ServiceContract {
    // Makes it configurable: the key under "servicesFacade/servicesConfig" that names the one class to run.
    std::string typeKey;
    // The class for when that name is empty. If there is no such class, there is no such service.
    std::string defaultType;
    // A service that fails to start fails the core.
    bool failsCore = false;
};

// When a service class starts. With neither list it starts after all configurable services.
struct ServiceRules {
    // Exactly one service must answer to each of these.
    std::optional<ServiceTypes> required;
    // These start first if they are there.
    std::optional<ServiceTypes> after;
    bool failsCore = false;
};

// The services that this build has. Every class that implements no configurable contract is run.
class ServiceCatalog {
public:
    using Contract = std::pair<const std::type_info*, ServiceContract>;
    using Service = std::pair<const ClassType*, ServiceRules>;

    static ServiceCatalog& Current();

    template <class Interface>
    void AddContract(ServiceContract contract = {}) {
        AddContract(typeid(Interface), std::move(contract));
    }
    // Also registers the class, so that the configuration can name it.
    template <class Class>
    void AddService(ServiceRules rules = {}) {
        AddService(Class::StaticType(), std::move(rules));
    }

    const std::vector<Contract>& Contracts() const { return _contracts; }
    const std::vector<Service>& Services() const { return _services; }
    ServiceRules RulesOf(const ClassType& type) const;

private:
    void AddContract(const std::type_info& type, ServiceContract contract);
    void AddService(const ClassType& type, ServiceRules rules);

    std::vector<Contract> _contracts;
    std::vector<Service> _services;
};

}  // namespace Helvanta
