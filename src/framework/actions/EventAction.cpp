#include "framework/actions/EventAction.h"

#include "engine/core/reflection/Describe.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/ReflectionUtility.h"

namespace Helvanta::Events {
namespace {

using Call = std::function<void(Object& target, const Writer& passEventArgument)>;
using ParameterTest = std::function<bool(const Type&)>;

const Field* FindSetter(const ClassType& type, const std::string& name, const ParameterTest& takes) {
    for (const Field& field : type.Fields()) {
        if (field.flags & Field::Shorthand && field.name == name && takes(field.type())) return &field;
    }
    return nullptr;
}

Call WithoutArgument(const ClassType& type, const std::string& name) {
    const auto method = std::ranges::find_if(type.methods, [&](const auto& entry) { return entry.first == name; });
    if (method == type.methods.end()) return {};
    return [call = method->second](Object& target, const Writer&) { call(target); };
}

// Without `passStored`, the argument is the event's.
Call WithArgument(const ClassType& type, const std::string& name, ParameterTest takes, Writer passStored = {}) {
    if (!FindSetter(type, name, takes)) return {};
    return [=](Object& target, const Writer& passEventArgument) {
        // Looked up again in the target's own class, whose fields are placed for the whole object.
        const Field* setter = FindSetter(target.GetType(), name, takes);
        setter->Write(TargetOf(&target).address, passStored ? passStored : passEventArgument);
    };
}

ParameterTest Exactly(const Type& wanted) {
    return [&wanted](const Type& type) { return &type == &wanted; };
}

template <class V>
Call WithValue(const ClassType& type, const std::string& name, V value) {
    return WithArgument(type, name, Exactly(TypeOf<V>()),
                        [value](void* argument) { *static_cast<V*>(argument) = value; });
}

Call WithComponent(const ClassType& type, const std::string& name, const Ref<EventParameterComponent>& component) {
    if (!component) {
        Log::Error("Event definition error. Event cannot be initialized");
        return {};
    }
    const ParameterTest takes = [info = &component->GetType().Info()](const Type& parameter) {
        return parameter.As<ReferenceType>() && *parameter.As<ReferenceType>()->target == *info;
    };
    const Field* setter = FindSetter(type, name, takes);
    return WithArgument(type, name, takes,
                        [=](void* argument) { setter->type().As<ReferenceType>()->set(argument, component.Get()); });
}

}  // namespace

DESCRIBE(EventParameterComponent) { type.Base<Component>().Field("eventHost", &EventParameterComponent::eventHost); }

DESCRIBE(EventActionParameters) {
    type.Field("parametersComponent", &EventActionParameters::parametersComponent)
        .Field("stringParameter", &EventActionParameters::stringParameter)
        .Field("floatParameter", &EventActionParameters::floatParameter)
        .Field("intParameter", &EventActionParameters::intParameter)
        .Field("boolParameter", &EventActionParameters::boolParameter);
}

DESCRIBE(EventAction) {
    type.Field("actionType", &EventAction::actionType)
        .Field("classType", &EventAction::classType)
        .Field("classMethod", &EventAction::classMethod)
        .Field("parameterType", &EventAction::parameterType)
        .Field("actionComponent", &EventAction::actionComponent)
        .Field("parameters", &EventAction::parameters);
}

void EventAction::Initialize(const Type* eventArgument) {
    namespace Reflection = Utility::ReflectionUtility;
    if (parameterType != ParameterType::EventDefined) eventArgument = nullptr;
    const ClassType* type =
        eventArgument ? Reflection::GetType(classType) : Reflection::GetTypeIncludingFormerNames(classType);
    if (!type && eventArgument) Log::Warning("Undefined action");
    _method = type ? Resolve(*type, eventArgument) : nullptr;
    if (_method && !(actionComponent && actionComponent->GetType().DerivesFrom(*type))) {
        Log::ErrorFormat("Event definition error. Event cannot be initialized for method '{0}.{1}'.", classType,
                         classMethod);
        _method = nullptr;
    }
}

EventAction::Call EventAction::Resolve(const ClassType& type, const Type* eventArgument) const {
    if (eventArgument) return WithArgument(type, classMethod, Exactly(*eventArgument));
    switch (parameterType) {
        case ParameterType::Component: return WithComponent(type, classMethod, parameters.parametersComponent);
        case ParameterType::String: return WithValue(type, classMethod, parameters.stringParameter);
        case ParameterType::Float: return WithValue(type, classMethod, parameters.floatParameter);
        case ParameterType::Int: return WithValue(type, classMethod, parameters.intParameter);
        case ParameterType::Bool: return WithValue(type, classMethod, parameters.boolParameter);
        default: return WithoutArgument(type, classMethod);
    }
}

void EventAction::Execute(const Writer& passEventArgument) const {
    if (_method) _method(*actionComponent, passEventArgument);
}

}  // namespace Helvanta::Events
