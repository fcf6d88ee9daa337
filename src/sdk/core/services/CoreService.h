#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/rx/Event.h"

namespace Helvanta {

// What the core needs of a service. A service's own interface derives from this virtually; its class derives from that
// interface and from one of the two bases below, and is announced in the ServiceCatalog.
class ICoreService {
public:
    virtual ~ICoreService() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
};

// A service that reports the end of its start and of its stop through events, at once or frames later.
class IAsyncCoreService {
public:
    virtual ~IAsyncCoreService() = default;

    Event<> WillInitialize;
    Event<> InitializationSucceeded;
    Event<> InitializationFailed;
    Event<> WillDeinitialize;
    Event<> Deinitialized;
};

class CoreService : public Object, public virtual ICoreService {
public:
    bool IsInitialized() const final { return _isInitialized; }
    void Initialize() final;
    void Deinitialize() final;

protected:
    virtual void OnInitialize() = 0;
    virtual void OnDeinitialize() = 0;

private:
    bool _isInitialized = false;
};

class AsyncCoreService : public Object, public virtual ICoreService, public IAsyncCoreService {
public:
    bool IsInitialized() const final { return _isInitialized; }
    void Initialize() final;
    void Deinitialize() final;

protected:
    // The callbacks may outlive the service.
    virtual void OnInitialize(std::function<void(bool succeeded)> callback) = 0;
    virtual void OnDeinitialize(std::function<void()> callback) = 0;

private:
    void FinishDeinitialization();

    bool _isInitialized = false;
};

}  // namespace Helvanta
