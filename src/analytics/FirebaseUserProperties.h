#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analytics/InGameTimer.h"
#include "engine/core/DateTime.h"
#include "engine/core/Subscription.h"
#include "platform/analytics/AnalyticsJournal.h"

namespace Analytics {

// The player's properties for the analytics SDK: six set once a run, sixteen refreshed before each of its events. The
// facts of the company kind not loaded now (the main one while in an event, and the other way round) come from the
// last refresh made in a company of that kind, kept in the save.
class FirebaseUserProperties {
public:
    enum class Param {
        PlayerId = 0,
        HardCurrency,
        MainSoftCurrency,
        EventSoftCurrency,
        MainResearchPoints,
        EventResearchPoints,
        MainChips,
        EventChips,
        FactoryName,
        MainCompanyLevel,
        EventCompanyLevel,
        CompletedMissionsInRank,
        TotalTimeInGame,
        SessionNumber,
        TotalAdsWatched,
        DeviceId,
        IsSubscriber,
        UserFlag,
        FirstLaunchVersion,
        InstallDate,
        SeasonId,
        AppsFlyerId,
    };
    // What a property last held: absent, an integer, a double or a text.
    using Value = std::variant<std::monostate, int, double, std::string>;

    struct Item {
        Param Name;
        std::string Key;
        Value Current;

        // Sends the value by the property's member name; an absent one goes as its error value.
        void Set(Value value);
        void SetExceptionValue();
    };
    struct Data {
        Data();
        void Set(Param name, Value value);
        const Value& Get(Param name) const;
        void SetExceptionValues();
        std::vector<Item> items;
    };

    void Initialize();
    void SetUserParameters();
    // `other` unchanged, once the properties are fresh: the V2 groups call it where others merge the standard ones.
    const AnalyticsParameters& Merge(const AnalyticsParameters& other);
    std::string Serialize();
    // Throws for text that is not the saved facts.
    void Deserialize(std::string_view text);
    void Dispose();

    int SessionNumber();
    int InstallDate() const;
    std::string AppsFlyerID() const;
    std::string TotalTimeInGame();
    int TotalAds() const { return _serializedData.TotalAds; }
    int CompletedMissionsInRank() const;
    const std::optional<Data>& ParamData() const { return _paramData; }

    static std::string_view MemberName(Param name);
    static std::string ToText(const Value& value);

private:
    struct AnalyticsSerializedData {
        std::optional<DateTime> FirstSessionStartTime;
        std::optional<std::string> FirstSessionAbTestGroup;
        int TotalAds = 0;
        InGameTimer EventCompanyTimer;
        InGameTimer MainCompanyTimer;
        int TotalSessions = 0;
        int FirstLaunchVersion = 0;
        double MainSoftCurrency = 0;
        double EventSoftCurrency = 0;
        int MainResearchPoints = 0;
        int EventResearchPoints = 0;
        int MainCompanyLevel = 0;
        int EventCompanyLevel = 0;
        int MainTokens = 0;
        int EventTokens = 0;
    };

    void OnCompanyChanged(bool isEvent);

    std::optional<Data> _paramData;
    AnalyticsSerializedData _serializedData;
    DisposableGroup _disposables;
    DisposableGroup _companyDisposables;
    Subscription _attributionStarted;
    bool _numSessionsIncreased = false;
};

}  // namespace Analytics
