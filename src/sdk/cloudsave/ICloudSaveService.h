#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/async/Task.h"
#include "engine/core/rx/Event.h"
#include "sdk/core/services/CoreService.h"

namespace Helvanta::CloudSaveInterface {

using CloudBytes = std::vector<std::uint8_t>;
// One value of the cloud save's map; a read asks for exactly one of these kinds.
using CloudValue = std::variant<std::string, std::int32_t, float, CloudBytes>;
using CloudMap = std::map<std::string, CloudValue>;

// A conflict between the saved game in the cloud and the version this device wrote without merging it. The choice
// goes back to the game services; the callbacks say whether they took it.
class ICloudSaveConflictResolver {
public:
    virtual ~ICloudSaveConflictResolver() = default;

    // Nothing for a version without bytes.
    virtual const std::optional<CloudMap>& RemoteSnapshot() = 0;
    virtual const std::optional<CloudMap>& LocalSnapshot() = 0;
    virtual void UseRemote(std::function<void(bool)> callback) = 0;
    virtual void UseLocal(std::function<void(bool)> callback) = 0;
    virtual Task<bool> UseRemoteAsync() = 0;
    virtual Task<bool> UseLocalAsync() = 0;
};

// A key/value map kept in one saved game of the player's game-services account. Until it is ready, reads give their
// defaults and writes are dropped, with a warning.
class ICloudSaveService : public virtual ICoreService {
public:
    virtual const Event<>& Ready() const = 0;
    virtual const Event<std::shared_ptr<ICloudSaveConflictResolver>>& SaveConflicted() const = 0;
    virtual bool IsReady() const = 0;
    virtual void SetBytes(const std::string& key, CloudBytes bytes) = 0;
    virtual void SetString(const std::string& key, std::string text) = 0;
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual CloudBytes GetBytes(const std::string& key) = 0;
    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual std::vector<std::string> GetAllKeys() = 0;
    virtual bool IsCloudAvailable() const = 0;
    // Commits the whole map; false when it is not ready or the commit failed.
    virtual Task<bool> Synchronize() = 0;
    virtual void Clear() = 0;
    virtual void RemoveKey(const std::string& key) = 0;
};

}  // namespace Helvanta::CloudSaveInterface
