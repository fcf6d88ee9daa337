#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "analytics/FirebaseUserProperties.h"
#include "analytics/IEventsGroup.h"
#include "analytics/SavedParts.h"
#include "analytics/StandardParameters.h"
#include "engine/core/async/Task.h"
#include "framework/systems/GameSystem.h"
#include "framework/systems/Systems.h"
#include "platform/analytics/AnalyticsJournal.h"

enum class GainType;

namespace Analytics {

class AHighValueUserAnalyzer;

// Where LogEvent sends an event. The attribution service has calls of its own.
enum class AnalyticsType { Firebase = 0, DevToDev = 1 };

// The game's analytics: its event groups turn game events into analytics events for the outlets, with the standard
// parameters merged in where they ask; all their state lives in one saved text under the key Analytics, written in
// frame-sized slices. Muted entirely by the key RemoveAnalytics, but for the attribution service.
class AnalyticsSystem : public GameSystem {
    REFLECTED(AnalyticsSystem);

    enum class UserFlag { User = 0, Tester = 1, Cheater = 2 };

    AnalyticsSystem();
    ~AnalyticsSystem() override;

    void AwakeSystem() override;
    void RemoveSystem() override;

    // Once per run, while gameplay starts: restores every part that can be read and initializes them all. A part whose
    // text cannot be read keeps its defaults; the rest loads.
    void Load();
    // One piece of every game save. Nothing before Load; a part that fails keeps its last saved text.
    Task<> Save();
    bool IsInitialized() const { return _didInitializeGroups; }

    StandardParameters* Parameters() { return _standardParameters.get(); }
    FirebaseUserProperties* UserProperties() { return _firebaseUserProperties.get(); }
    DateTime GetFirstSessionDate() const;
    // Of the event-company entry group; 0 before the first entry.
    int GetTotalEventSessions() const;
    const std::vector<std::unique_ptr<IEventsGroup>>& Groups() const { return _eventsGroups; }
    template <class T>
    T* FindGroup() const {
        for (const auto& group : _eventsGroups)
            if (auto* found = dynamic_cast<T*>(group.get())) return found;
        return nullptr;
    }

    // The A/B configuration that events carry, as the A/B tests tell it; empty without them.
    std::string AbTestConfiguration() const { return _abTestConfiguration ? _abTestConfiguration() : std::string(); }
    void SetAbTestConfigurationSource(std::function<std::string()> source) { _abTestConfiguration = std::move(source); }

    // Events that can come before the groups listen: held until they do, then given to them alone. A group that takes
    // such an event subscribes with this.
    template <class T, class F>
    void SubscribeHeld(IEventsGroup& group, F handler) {
        group.Disposables() += EventsManager::AddListener<T>(handler);
        _heldHandlers.push_back(
            {typeid(T), [handler](const void* event) mutable { handler(*static_cast<const T*>(event)); }});
    }

    static void LogEvent(AnalyticsType type, std::string_view name,
                         const std::optional<AnalyticsParameters>& parameters = {});
    // The properties are refreshed first; then `parameters` as they stand. For the groups that report to the SDK's
    // analytics with the player's properties fresh.
    static const AnalyticsParameters& RefreshUserProperties(const AnalyticsParameters& parameters);
    static void LogEventAppsFlyer(std::string_view name, std::string_view value);
    static void CurrencyAccrual(int value, std::string_view currencyName, GainType gainType);
    static void InAppPurchase(std::string_view purchaseId, std::string_view purchaseType, int purchaseAmount,
                              int purchasePrice, std::string_view purchaseCurrency);
    static void RealPayment(std::string_view transactionId, float price, std::string_view inAppName,
                            std::string_view currencyCode);
    static void LevelUp(int newLevel);
    static void LogStartSession();
    static void LogEndSession();
    static void SetDevToDevUserData(std::string_view key, std::string_view data);
    static void SetUserFlagAsTester();
    static UserFlag GetUserFlag();
    static std::optional<std::string> DevToDevUserId();
    // Whether the player bought silence: RemoveAnalytics holds 1.
    static bool DevToDevLogBlocked();

    static constexpr std::string_view ResearchCurrencyName = "research_points";
    static constexpr std::string_view GoldCurrencyName = "gold";

private:
    struct Held {
        std::type_index type;
        std::shared_ptr<const void> event;
    };
    struct HeldHandler {
        std::type_index type;
        std::function<void(const void*)> handle;
    };

    void Initialize();
    void UpdateConfig();
    // Every event that reaches an outlet counts for the first-day prediction.
    static void TrackEvent(std::string_view name, const std::optional<AnalyticsParameters>& parameters);
    template <class T>
    void HoldUntilInitialized();
    Task<> CheckForSaveFrameSkip();
    void LoadPart(std::string_view name, const std::string& text, const std::function<void(std::string_view)>& load);

    DisposableGroup _disposables;
    std::unique_ptr<StandardParameters> _standardParameters;
    std::unique_ptr<FirebaseUserProperties> _firebaseUserProperties;
    std::vector<std::unique_ptr<IEventsGroup>> _eventsGroups;
    // The last text each part saved, which stands in for a part that fails to save.
    SavedParts _lastSaved;
    bool _didInitializeGroups = false;
    bool _isLoaded = false;
    bool _isSaving = false;
    double _saveSliceStart = 0;
    std::function<std::string()> _abTestConfiguration;
    // The first-day prediction's, which counts the events that pass; none once the system is being removed.
    Ref<AHighValueUserAnalyzer> _analyzer;
    bool _removed = false;
    std::vector<Held> _held;
    std::vector<HeldHandler> _heldHandlers;
};

}  // namespace Analytics
