#pragma once

#include <string>

#include "framework/actions/EventAction.h"

namespace Helvanta::Data {

// The argument of a scene event's call that sets one of the SDK's stored properties: its key and the value to give
// it, both set on the scene object.
template <class T>
class SetPropertyParam : public Events::EventParameterComponent {
public:
    std::string propertyKey;
    T propertyValue{};
};

class SetStringPropertyParam final : public SetPropertyParam<std::string> {
    REFLECTED(SetStringPropertyParam);
};

class SetBoolPropertyParam final : public SetPropertyParam<bool> {
    REFLECTED(SetBoolPropertyParam);
};

// Calls that scene events make on the SDK's data: each sets a property of the default container, made with the
// default value if it is new, and the data layer saves it as it saves every change.
struct DataCommands {
    REFLECTED_RECORD(DataCommands);

    static void SetStringProperty(Ref<SetStringPropertyParam> param);
    static void SetBoolProperty(Ref<SetBoolPropertyParam> param);
};

}  // namespace Helvanta::Data
