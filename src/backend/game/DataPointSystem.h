#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "backend/game/CloudReachNotice.h"
#include "engine/core/DateTime.h"
#include "engine/core/Subscription.h"
#include "engine/core/async/Task.h"
#include "framework/systems/GameSystem.h"
#include "save/ICloudMirror.h"
#include "save/PrefsKeysEnum.h"

namespace Helvanta::DataPoints {
class CachedDataPointDataProvider;
}  // namespace Helvanta::DataPoints
namespace Helvanta {
template <class T>
class SmartProperty;
}  // namespace Helvanta
namespace Helvanta::Data {
class IReadonlyDataContainer;
class DataConflict;
class DataConflictResolutionStatus;
class IDataService;
class DataContainer;
}  // namespace Helvanta::Data
class CloudContainerValues;
class SaveSystem;

// The cloud copy of the player's save: the SDK container "PlayFabDataPoint", which the save store mirrors its cloud
// keys into and uploads after every save. It starts the container during start-up, links the backend account and the
// game-services identity to it, and decides the conflicts between this device's copy and the cloud's: at once where
// one side holds no company or one that nobody played, where taking the cloud's changes nothing that the player sees,
// or where the cloud's shows nothing past the save that this device last held alike with it; else the player chooses
// in the save conflict window.
class DataPointSystem final : public GameSystem, public ICloudMirror {
    REFLECTED(DataPointSystem);
    static constexpr const char* DATA_POINT_CONTAINER_NAME = "PlayFabDataPoint";
    // The aliasing service of the game-services identity.
    static constexpr const char* GameServicesAliasKey = "GameCenter";

    DataPointSystem();
    void RemoveSystem() override;

    // Start-up. Fails with DataPointInitError; the alias steps with DataPointAliasError, or DataPointAliasRestart
    // when the data that the alias leads to replaced this device's.
    Task<> InitDataPoint();
    Task<> AliasDataPoint();
    Task<> AliasDataPoint(std::string aliasId);
    // For trying an aliasing service by hand.
    Task<> AliasDataPointTest(std::string aliasId) { return AliasDataPoint(std::move(aliasId)); }
    Task<> ClearDataPointAlias();
    // Links the game-services identity once no conflict is open; a failure is logged and play goes on.
    Task<> AliasGameServices();

    bool HasAlias(const std::string& aliasingServiceKey) const;
    bool IsInitailized() const;
    // From the taking of the cloud's side until the start after it brings the cloud's data up: the game in play
    // meanwhile is the old one, on its way out.
    bool IsRestartingForCloudData() const { return _takingCloudData; }
    // The player may yet be asked which save to keep, or is being asked: a conflict is open or on its way, a keep that
    // the service refused reads the other device's later save, or the game starts again on the cloud's.
    bool IsDecidingTheSave() const;
    TimeSpan InitializationTime() const { return _initializationTime; }
    // UnassignedId until the SDK knows the player's data point.
    std::string GetUserId() const;
    static constexpr const char* UnassignedId = "unassigned";
    // The same id.
    std::string DataPointId() const { return GetUserId(); }

    // The container's stored property of the key, made with the type's default where there is none. A key that holds
    // a value of another type loses it, and reads as the default once that deletion is saved; null until then. For int,
    // float and text.
    template <class T>
    std::shared_ptr<Helvanta::SmartProperty<T>> GetPropertySafe(const std::string& key) const;
    template <class T>
    std::shared_ptr<Helvanta::SmartProperty<T>> GetProperty(const std::string& key) const {
        return GetPropertySafe<T>(key);
    }
    bool PropertyExist(const std::string& key) const;
    void ClearKey(const std::string& key);
    // Completes once the deletion is reported, or at once for a key that is not there.
    Task<> ClearKeyAsync(std::string key);

    // Saves without the data layer's batching delay.
    void SaveDataPointImmediately() { SaveDataPointNow(); }
    void SaveAllImmediately();
    void SavePropertyImmediately(const std::string& key);
    // Complete when the container's save is reported; fail with DataPointSaveError.
    Task<> SaveDataPointTask();
    Task<> SaveContainer(std::string containerKey);

    // One container's conflict as a listener would be handed it: both sides, and the two ways out.
    struct ConflictEventArgs {
        std::string DataContainerKey;
        std::shared_ptr<Helvanta::Data::IReadonlyDataContainer> CurrentContainer;
        std::shared_ptr<Helvanta::Data::IReadonlyDataContainer> AlternativeContainer;
        std::function<void()> UseCurrentContainer;
        std::function<void()> UseAlternativeContainer;
    };

    // ICloudMirror.
    std::optional<KeyValueStore::Value> GetProperty(const std::string& key) const override;
    void SaveData(const std::string& key, const KeyValueStore::Value& value) override;
    Task<> ClearKeysAsync(std::vector<std::string> keys) override;
    void ClearData(std::function<void(bool success)> callback) override;
    // One upload on the next frame, whatever number of calls come before it.
    void SaveDataPoint() override;
    void SaveDataPointNow() override;
    // Whether a side's company and inventory, as stored, hold a company that the player played. A game that was
    // started and ended before the player did anything, on a second phone say before the first one's save reached the
    // cloud, leaves a company as a new game starts it and no gold: that is no progress to ask about, and it gives way
    // as a side without a company does.
    static bool HoldsPlayedCompany(const std::string& company, const std::string& inventory);

    // Whether the cloud save's last exchange reached the service.
    bool ReachesTheService() const;
    bool HoldsThisDevicesCopy() const override;
    bool HoldsServersCopy() const override;
    std::optional<bool> KeepsOwnSaveOverIt() const override;
    Task<bool> AsksToKeepOwnSaveOverIt() override;
    void CopyIsThisDevicesAgain(bool gameTookIt) override;

    // The cloud's document as a conflict offered it: another data point that the identity leads to, or this device's
    // own as another device last saved it.
    struct OtherDocument {
        std::string dataPointId;
        std::int64_t lastSave = 0;
        bool operator==(const OtherDocument&) const = default;
    };

private:
    // Keeping this device's side over the cloud's document could not reach the service (to move the identity back
    // from another data point, or to send the side up over this device's own): the choice is kept beside the copy and
    // carried out at the next save that reaches the service, or the next start.
    void OweKeptChoice(const OtherDocument& other);
    bool IsThisDevicesDocument(const OtherDocument& document) const;
    std::optional<OtherDocument> OwedKeptChoice() const;
    void ForgetKeptChoice();
    void CarryOutKeptChoiceWhenBack();
    void HandleDataConflict(const std::shared_ptr<Helvanta::Data::DataConflict>& conflict);
    void HandlerDataConflictResolution(const std::shared_ptr<Helvanta::Data::DataConflictResolutionStatus>& status);
    void RestartForCloudData();
    Task<> WatchTheReadAfterRefusal();
    // Saves the game as it stands, what waits to be collected carried, and sends it up at once.
    Task<> SendUpAsItStands();
    // The service refused an upload: another device's later save is met at once, any other refusal is told.
    void UploadWasRefused(int code);
    // A refused save reached the cloud after all: said once.
    void RefusedSaveWentUp();
    // The document that this device last held alike with the service, read as the container reads the copy; null
    // where that document is of another data point or cannot be read.
    std::shared_ptr<Helvanta::Data::DataContainer> AgreedContainer(const std::string& dataPointId) const;
    // Whether the cloud's side shows on screen just what the document that this device last held alike with the
    // service showed, that document being of the same data point.
    bool ShowsNothingPastTheLastAgreedSave(SaveSystem& saves, const CloudContainerValues& cloud,
                                           const std::string& dataPointId) const;
    Ref<Helvanta::Data::IDataService> DataService() const;
    // Null unless the container is up.
    Ref<Helvanta::Data::IDataService> ReadyDataService() const;
    // The text of a key in the container; empty where it holds none.
    std::string StringProperty(const std::string& key) const;
    // The container's provider with the copy on the device; null unless the container is up.
    std::shared_ptr<Helvanta::DataPoints::CachedDataPointDataProvider> DevicesCopy() const;

    DisposableGroup _dataPointInitDisposable;
    DisposableGroup _dataPointDisposable;
    TimeSpan _initializationTime;
    bool _savingDataPoint = false;
    bool _isResolvingConflict = false;
    // An alias assignment waits for its result, and carries out a restart that it needs itself.
    bool _isAliasing = false;
    bool _restartStarted = false;
    bool _takingCloudData = false;
    // The other side of the conflict that the player settled for this device's, until the resolution reports.
    std::optional<OtherDocument> _keptOver;
    // The player chose this device's side in the window, until the resolution reports.
    bool _playerKeepsThisDevice = false;
    // That choice was refused, another device having saved first: the window that comes back with its later save
    // tells the player so.
    bool _keepRefused = false;
    // From that refusal until the copy has read the cloud again, and raised the conflict that asks about it if any.
    bool _readingAfterRefusal = false;
    // The cloud's side that the player saw when keeping this device's, until the next conflict reads it: a later save
    // of the other device that shows nothing more lets the choice go through again without asking.
    std::map<PrefsKeysEnum, std::optional<KeyValueStore::Value>> _cloudSideLetGo;
    // The service refused this device's save for another device's later one, and it has not gone up since.
    bool _refusedSaveWaits = false;
    Subscription _untilBack;
    Subscription _refusals;
    Subscription _uploadsTaken;
    CloudReachNotice _outOfReach;
    // The game's own save as it stood before the player took the cloud's, until the take reports.
    std::shared_ptr<const ICloudValues> _ownSaveBeforeTake;
};
