/*
 * Gathers one factory for each module name as the Registration objects are constructed, and makes
 * a module from each when asked.
 */
#include "server/ServiceModule.h"

#include <map>
#include <stdexcept>

namespace ServiceModules {

namespace {

std::map<std::string, Factory>& Factories() {
    // Made at first use, since registrations in other sources may be constructed before a plain
    // static here.
    static std::map<std::string, Factory> factories;
    return factories;
}

}  // namespace

Registration::Registration(std::string name, Factory factory) {
    if (!Factories().emplace(name, std::move(factory)).second)
        throw std::logic_error("Two service modules are called " + name);
}

std::vector<std::unique_ptr<ServiceModule>> MakeAll(ServiceContext& context) {
    std::vector<std::unique_ptr<ServiceModule>> modules;
    for (const auto& [name, factory] : Factories()) modules.push_back(factory(context));
    return modules;
}

}  // namespace ServiceModules
