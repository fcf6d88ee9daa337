#pragma once

#include <functional>
#include <string>

#include "engine/core/reflection/Enum.h"
#include "engine/scene/Component.h"

namespace Helvanta::Events {

// Where a call's argument comes from. EventDefined: from the event, when it is executed.
enum class ParameterType : int { EventDefined, Void, Component, String, Float, Int, Bool };
DESCRIBE_ENUM(ParameterType, EventDefined, Void, Component, String, Float, Int, Bool);

// For authors only; a call does not depend on it.
enum class ActionType : int { Static, Instance };
DESCRIBE_ENUM(ActionType, Static, Instance);

// The base of components that carry a stored call's argument.
class EventParameterComponent : public Component {
    REFLECTED(EventParameterComponent);

    Ref<Object> eventHost;
};

struct EventActionParameters {
    REFLECTED_RECORD(EventActionParameters);

    Ref<EventParameterComponent> parametersComponent;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
    bool boolParameter = false;
};

// A call that content sets up: object, class, method and at most one argument. A class offers a method in its
// description, with Method(name, ...) if it takes nothing and with Shorthand<V>(name, ...) if it takes a V; with
// Static(name, ...) it offers one of its own, which needs no object.
class EventAction {
    REFLECTED_RECORD(EventAction);

    // Looks the method up; `eventArgument` is the type of what the event passes, if it passes anything.
    void Initialize(const Type* eventArgument = nullptr);
    // Does nothing unless the method was found.
    void Execute(const Writer& passEventArgument = {}) const;

    ActionType actionType = ActionType::Instance;
    std::string classType;
    std::string classMethod;
    ParameterType parameterType = ParameterType::EventDefined;
    Ref<Object> actionComponent;
    EventActionParameters parameters;

private:
    using Call = std::function<void(Object* target, const Writer& passEventArgument)>;

    Call Resolve(const ClassType& type, const Type* eventArgument);

    Call _method;
    bool _needsTarget = true;
};

}  // namespace Helvanta::Events
