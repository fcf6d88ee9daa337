/*
 * Offers static calls for access codes, aliases and data containers whose bodies are empty or hand
 * back a fixed negative answer. No call reaches a service, keeps state or depends on another, so
 * their order does not matter. Queries report null, false or an empty optional, and the
 * asynchronous calls return nothing.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/datapoints/AliasRequests.h"
#include "sdk/datapoints/DataPointResponse.h"

namespace Helvanta::Data {
// A declaration is enough for these types, as the class handles them only through pointers and
// shared pointers. Code that uses one needs its full header.
class IReadonlyDataContainer;
}
namespace Helvanta::DataPoints {
class DataPointClient;
class DataPointDataProvider;
namespace Configuration {
struct DataPointConfigNode;
}
namespace Aliasing {
class AliasingService;
}
}  // namespace Helvanta::DataPoints

namespace DataPointProvider {

// The older static front of the data points, kept so that code written against it still builds. It does nothing and
// never calls back: DataPointService is the working one.
class DataPoint {
public:
    using AliasCallback = Helvanta::DataPoints::Aliasing::AliasCallback;
    using TextCallback = std::function<void(bool, std::string)>;

    // Null on each call, so a caller must test the result before it reads a setting from it.
    static const Helvanta::DataPoints::Configuration::DataPointConfigNode* ConfigNode() { return nullptr; }
    static Helvanta::DataPoints::DataPointClient* DataPointClient() { return nullptr; }
    static std::optional<std::string> DefaultAliasingServiceKey() { return std::nullopt; }

    // Success and failure look the same from outside, so a caller must not put work that has to
    // happen into the callback.
    static void GetAccessCode(const std::string&, const TextCallback&) {}
    static void AssignAlias(const std::string&, const std::string&, const AliasCallback&) {}
    static void AssignAlias(const std::string&, const AliasCallback&) {}
    static void AssignAliases(const std::vector<std::string>&, const std::string&, const AliasCallback&) {}
    static void AssignAliases(const std::vector<std::string>&, const AliasCallback&) {}
    static void ClearAlias(const std::string&, const std::string&, const AliasCallback&) {}
    static void ClearAlias(const std::string&, const AliasCallback&) {}
    static void ClearAliases(const std::vector<std::string>&, const std::string&, const AliasCallback&) {}
    static void ClearAliases(const std::vector<std::string>&, const AliasCallback&) {}
    static void GetDataPointWithAlias(const std::string&, const std::string&, const std::string&, const TextCallback&) {
    }
    static void CreateReadOnlyDataContainer(
        const std::string&, const std::string&,
        const std::function<void(std::shared_ptr<Helvanta::Data::IReadonlyDataContainer>)>&) {}

    static bool HasAlias(const std::string&, const std::string&, const std::string&) { return false; }
    static bool HasAlias(const std::string&, const std::string&) { return false; }
    static bool HasAlias(const std::string&) { return false; }
    // An empty optional and not an empty list: test it before reading the vector.
    static std::optional<std::vector<Helvanta::DataPoints::AliasParameters>> GetAliases(const std::string&) {
        return std::nullopt;
    }
    // The argument is overwritten although the answer is false, so a provider the caller held in
    // it is let go and cannot be mistaken for a result.
    static bool TryGetValidDataProvider(const std::string&,
                                        std::shared_ptr<Helvanta::DataPoints::DataPointDataProvider>& provider) {
        provider = nullptr;
        return false;
    }
    static bool TryGetAliasingService(const std::string&, Helvanta::DataPoints::Aliasing::AliasingService*& service) {
        service = nullptr;
        return false;
    }
};

}  // namespace DataPointProvider
