#pragma once

#include "engine/core/Object.h"
#include "engine/core/rx/Event.h"
#include "sdk/core/json/JsonMarkers.h"

namespace Helvanta {

// The typed form of one subtree of the SDK's configuration. Whoever holds a node sees a remote patch arrive in it.
// A node names its subtree in `static constexpr std::string_view Key`; without one, its full class name is the key.
class ConfigNode : public Object, public IExternalUpdateController, public IExternalUpdateNotifier {
public:
    bool WantsExternalUpdates() const override { return true; }
    void NotifyUpdatedExternally() final;

    Event<> UpdatedExternally;

protected:
    // Runs before the event.
    virtual void OnContentExternallyUpdated() {}
};

// A node that also keeps free-form data, as JSON text in the field "serializedGenericData".
class SerializedConfigNode : public ConfigNode, public IGenericDataProvider {
    REFLECTED(SerializedConfigNode);

    PropertyTree& GenericData() const override;
    void MarkDirty() override { _dirty = true; }
    void UpdateIfDirty() override;

private:
    std::string SerializedGenericData() const;
    void SetSerializedGenericData(std::string text);

    std::string _serializedGenericData;
    mutable std::shared_ptr<PropertyTree> _genericData;
    bool _dirty = false;
};

}  // namespace Helvanta
