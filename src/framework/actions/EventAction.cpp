/*
 * Turns a call that content describes by class, method and argument into a function that can be
 * run, using the reflection data of the class. Initialize finds the class, Resolve picks the
 * source of the argument, and Find matches name and argument type against setters, methods and
 * static calls; Execute runs what was found. The stored function copies the names and values it
 * needs and holds no pointer to the action, so actions may be copied or moved after Initialize. A
 * change to the class, method or parameters counts only once Initialize runs again.
 */
#include "framework/actions/EventAction.h"

#include "engine/core/reflection/Describe.h"
#include "engine/scene/Component.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/ReflectionUtility.h"

namespace Helvanta::Events {
namespace {

using Call = std::function<void(Object* target, const Writer& passEventArgument)>;
// Whether a call takes arguments of the type; none stands for a call without an argument.
using ParameterTest = std::function<bool(const Type*)>;

// The test never receives null here, so a call without an argument cannot match a setter.
const Field* FindSetter(const ClassType& type, const std::string& name, const ParameterTest& takes) {
    for (const Field& field : type.Fields()) {
        if (field.flags & Field::Shorthand && field.name == name && takes(&field.type())) return &field;
    }
    return nullptr;
}

const ClassType::StaticCall* FindStatic(const ClassType& type, const std::string& name, const ParameterTest& takes) {
    for (const ClassType::StaticCall& call : type.staticCalls) {
        if (call.name == name && takes(call.parameter ? &call.parameter() : nullptr)) return &call;
    }
    return nullptr;
}

// A method of the target, or one of the class itself, which leaves the target alone. Without `passStored`, the
// argument is the event's.
Call Find(const ClassType& type, const std::string& name, const ParameterTest& takes, bool& needsTarget,
          Writer passStored = {}) {
    needsTarget = true;
    // Trying the test on null tells whether the call wants an argument: if so, setters are
    // searched, otherwise methods. Static calls are the fallback for both, so an instance member
    // that fits wins over a static one of the same name.
    if (!takes(nullptr)) {
        if (FindSetter(type, name, takes)) {
            return [=](Object* target, const Writer& passEventArgument) {
                // Looked up again in the target's own class, whose fields are placed for the whole object.
                const Field* setter = FindSetter(target->GetType(), name, takes);
                // This relies on Initialize, which has checked that the target's class is, or
                // derives from, the one in which the setter was first found.
                setter->Write(TargetOf(target).address, passStored ? passStored : passEventArgument);
                Component::Written(*target);
            };
        }
    } else if (const auto method =
                   std::ranges::find_if(type.methods, [&](const auto& entry) { return entry.first == name; });
               method != type.methods.end()) {
        return [call = method->second](Object* target, const Writer&) { call(*target); };
    }
    const ClassType::StaticCall* function = FindStatic(type, name, takes);
    // An empty function means that nothing matched; Execute then does nothing.
    if (!function) return {};
    needsTarget = false;
    return [call = function->call, passStored](Object*, const Writer& passEventArgument) {
        call(passStored ? passStored : passEventArgument);
    };
}

ParameterTest Nothing() {
    return [](const Type* type) { return type == nullptr; };
}

// Types are compared by address and nothing is converted: a stored int of 5 does not match a
// method that takes a float. The type is held by reference, so it must outlive the test.
ParameterTest Exactly(const Type& wanted) {
    return [&wanted](const Type* type) { return type == &wanted; };
}

template <class V>
Call WithValue(const ClassType& type, const std::string& name, V value, bool& needsTarget) {
    // Exactly admits only a parameter of type V, which is what makes the cast in the writer valid.
    return Find(type, name, Exactly(TypeOf<V>()), needsTarget,
                [value](void* argument) { *static_cast<V*>(argument) = value; });
}

Call WithComponent(const ClassType& type, const std::string& name, const Ref<EventParameterComponent>& component,
                   bool& needsTarget) {
    if (!component) {
        Log::Error("Event definition error. Event cannot be initialized");
        return {};
    }
    // Only a reference to the component's exact class passes, not one to its base. A
    // SetBoolPropertyParam, for example, cannot be given to SetStringProperty.
    const ParameterTest takes = [info = &component->GetType().Info()](const Type* parameter) {
        return parameter && parameter->As<ReferenceType>() && *parameter->As<ReferenceType>()->target == *info;
    };
    // Every reference to the component's own class is set alike.
    const Field* setter = FindSetter(type, name, takes);
    // The order is that of Find, setter before static call, so that the reference type taken here
    // belongs to the parameter that Find picks.
    const ClassType::StaticCall* function = setter ? nullptr : FindStatic(type, name, takes);
    const ReferenceType* reference = setter     ? setter->type().As<ReferenceType>()
                                     : function ? function->parameter().As<ReferenceType>()
                                                : nullptr;
    if (!reference) return {};
    return Find(type, name, takes, needsTarget, [=](void* argument) { reference->set(argument, component.Get()); });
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
    // An action that brings its own argument, or takes none, ignores what the event passes. From
    // here on, a type that is not null means that the event's value goes to the method.
    if (parameterType != ParameterType::EventDefined) eventArgument = nullptr;
    const ClassType* type =
        eventArgument ? Reflection::GetType(classType) : Reflection::GetTypeIncludingFormerNames(classType);
    if (!type && eventArgument) Log::Warning("Undefined action");
    _needsTarget = true;
    _method = type ? Resolve(*type, eventArgument) : nullptr;
    // The stored function uses its target without checking the class, so a missing or unrelated
    // object has to be turned down here. A static call skips this test, as Find has cleared the
    // flag.
    if (_method && _needsTarget && !(actionComponent && actionComponent->GetType().DerivesFrom(*type))) {
        Log::ErrorFormat("Event definition error. Event cannot be initialized for method '{0}.{1}'.", classType,
                         classMethod);
        _method = nullptr;
    }
}

EventAction::Call EventAction::Resolve(const ClassType& type, const Type* eventArgument) {
    bool& needsTarget = _needsTarget;
    if (eventArgument) return Find(type, classMethod, Exactly(*eventArgument), needsTarget);
    switch (parameterType) {
        case ParameterType::Component:
            return WithComponent(type, classMethod, parameters.parametersComponent, needsTarget);
        case ParameterType::String: return WithValue(type, classMethod, parameters.stringParameter, needsTarget);
        case ParameterType::Float: return WithValue(type, classMethod, parameters.floatParameter, needsTarget);
        case ParameterType::Int: return WithValue(type, classMethod, parameters.intParameter, needsTarget);
        case ParameterType::Bool: return WithValue(type, classMethod, parameters.boolParameter, needsTarget);
        // Void ends here, and so does EventDefined when the event passes nothing: both look for a
        // method without an argument.
        default: return Find(type, classMethod, Nothing(), needsTarget);
    }
}

void EventAction::Execute(const Writer& passEventArgument) const {
    if (!_method) return;
    // A method of the class itself leaves the target alone, whatever it is.
    if (!_needsTarget) return _method(nullptr, passEventArgument);
    // The reference is tested on each run, as it may have become empty since Initialize.
    if (actionComponent) _method(actionComponent.Get(), passEventArgument);
}

}  // namespace Helvanta::Events
