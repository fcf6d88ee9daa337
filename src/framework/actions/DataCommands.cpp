/*
 * Lets scene events write the SDK's stored properties. The descriptions publish the parameter
 * fields and the static calls by name, which is how EventAction finds them, and both commands end
 * in one template.
 */
#include "framework/actions/DataCommands.h"

#include "engine/core/reflection/Describe.h"
#include "sdk/core/Core.h"
#include "sdk/data/IDataService.h"

namespace Helvanta::Data {

namespace {

template <class T>
void SetProperty(const SetPropertyParam<T>* param) {
    const Ref<IDataService> data = Core::Data();
    // Without a parameter or a data service the command does nothing, and the event goes on to its
    // next action.
    if (!param || !data) return;
    data->GetProperty<T>(param->propertyKey)->SetValue(param->propertyValue);
}

}  // namespace

DESCRIBE(SetStringPropertyParam) {
    type.Base<Events::EventParameterComponent>()
        .Field("propertyKey", &SetStringPropertyParam::propertyKey)
        .Field("propertyValue", &SetStringPropertyParam::propertyValue);
}

DESCRIBE(SetBoolPropertyParam) {
    type.Base<Events::EventParameterComponent>()
        .Field("propertyKey", &SetBoolPropertyParam::propertyKey)
        .Field("propertyValue", &SetBoolPropertyParam::propertyValue);
}

DESCRIBE(DataCommands) {
    // Content names these calls in classMethod, so renaming one here leaves its stored actions
    // unresolved.
    type.Static("SetStringProperty", &DataCommands::SetStringProperty)
        .Static("SetBoolProperty", &DataCommands::SetBoolProperty);
}

void DataCommands::SetStringProperty(Ref<SetStringPropertyParam> param) { SetProperty<std::string>(param.Get()); }
void DataCommands::SetBoolProperty(Ref<SetBoolPropertyParam> param) { SetProperty<bool>(param.Get()); }

}  // namespace Helvanta::Data
