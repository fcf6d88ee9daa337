#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/rx/Event.h"
#include "sdk/datapoints/DataPointClient.h"
#include "sdk/datapoints/DataPointConfigNode.h"

namespace Helvanta::DataPoints::Aliasing {

// An identity provider that data points can be aliased to and authorised through. Made from its definition in the
// data-point configuration.
class AliasingService : public Object {
    REFLECTED(AliasingService);

    void SetDefinition(Configuration::AliasingServiceDefinition definition) { _definition = std::move(definition); }
    const Configuration::AliasingServiceDefinition& Definition() const { return _definition; }

    virtual bool IsLoggedIn() const = 0;
    // Part of every alias type of this provider.
    virtual std::string ServiceIdentifier() const = 0;
    // The signed-in user's identity as it goes into alias ids; none when there is no usable one.
    virtual std::optional<std::string> UniqueIdentifier() const = 0;
    // Proves the identity to the backend, and gets the tokens of the data points.
    virtual void AuthorizeDataPoints(DataPointClient& client, const std::vector<std::string>& dataPointsIds,
                                     DataPointCallback callback) = 0;
    // Nothing by default; the aliasing does not call it.
    virtual void Initialize() {}
    virtual void Login(std::function<void(bool success)> callback) = 0;
    // The callback comes once the user is signed out.
    virtual void Logout(std::function<void()> callback) = 0;

    Event<> LoginSucceeded;
    Event<> LoginFailed;
    Event<> LoggedOut;

protected:
    void CallLoginSucceededEvent() { LoginSucceeded(); }
    void CallLoginFailedEvent() { LoginFailed(); }
    void CallLoggedOutEvent() { LoggedOut(); }

private:
    Configuration::AliasingServiceDefinition _definition;
};

}  // namespace Helvanta::DataPoints::Aliasing
