#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/reflection/Enum.h"
#include "sdk/core/json/PropertyTree.h"
#include "sdk/core/services/CoreService.h"

namespace Helvanta::AppLinks {

enum class AppOpenTrigger { Launch = 0, BackFromBackground = 1 };
DESCRIBE_ENUM(AppOpenTrigger, Launch, BackFromBackground);

// One pair of a query; a segment without "=" has no key.
struct HttpValue {
    std::optional<std::string> Key;
    std::string Value;
};

// The pairs of a query in their order; keys repeat, and are compared ignoring case.
class HttpValueCollection {
public:
    HttpValueCollection() = default;
    HttpValueCollection(std::string_view query, bool urlencoded);

    // Throw std::out_of_range for a key that no pair has.
    const std::string& operator[](std::string_view key) const;
    void Set(std::string_view key, std::string value);
    void Add(std::optional<std::string> key, std::string value);
    bool ContainsKey(std::string_view key) const;
    std::vector<std::string> GetValues(std::string_view key) const;
    void Remove(std::string_view key);
    std::string ToString() const { return ToString(true, {}); }
    std::string ToString(bool urlencoded, const std::vector<std::string>& excludeKeys) const;

    const std::vector<HttpValue>& Pairs() const { return _pairs; }

private:
    void FillFromString(std::string_view query, bool urlencoded);

    std::vector<HttpValue> _pairs;
};

namespace HttpUtility {
// A leading "?" is dropped.
HttpValueCollection ParseQueryString(std::string_view query);
}  // namespace HttpUtility

class IAppLink {
public:
    virtual ~IAppLink() = default;
    virtual const std::string& Domain() const = 0;
    virtual const std::string& FullPath() const = 0;
    virtual const std::string& RawQuery() const = 0;
    virtual const PropertyTree& ParsedQuery() const = 0;
};

class AppLink final : public IAppLink {
public:
    explicit AppLink(std::string link);

    const std::string& Domain() const override { return _domain; }
    const std::string& FullPath() const override { return _fullPath; }
    const std::string& RawQuery() const override { return _rawQuery; }
    const PropertyTree& ParsedQuery() const override { return _parsedQuery; }

private:
    std::string _domain;
    std::string _fullPath;
    std::string _rawQuery;
    PropertyTree _parsedQuery;
};

// Tells the game that a link opened it: at launch, or while it ran.
class IAppLinksService : public virtual ICoreService {
public:
    Event<std::shared_ptr<IAppLink>, AppOpenTrigger> AppOpenedWithAppLink;
    // The last link; none until one arrives.
    virtual std::shared_ptr<IAppLink> AppLink() const = 0;
};

class AppLinksService : public CoreService, public IAppLinksService {
    REFLECTED(AppLinksService);

    std::shared_ptr<IAppLink> AppLink() const override { return _appLink; }
    void DecodeUniversalLink(std::string universalLink);
    void OnLaunchAfterAppLink();
    void OnOpenFromBackgroundWithAppLink();

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    std::shared_ptr<IAppLink> _appLink;
};

// The links of this desktop: the launch's own, and those that later launches hand over.
class DesktopAppLinksService final : public AppLinksService {
    REFLECTED(DesktopAppLinksService);

private:
    void OnInitialize() override;
    void OnDeinitialize() override;

    Subscription _received;
};

}  // namespace Helvanta::AppLinks
