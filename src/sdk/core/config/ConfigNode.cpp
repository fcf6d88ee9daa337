/*
 * Free-form data lives here as JSON text and as a parsed tree, converted from one to the other on
 * demand; the dirty flag says that the tree is the newer.
 */
#include "sdk/core/config/ConfigNode.h"

#include "engine/core/reflection/Describe.h"
#include "sdk/core/json/JsonParser.h"

namespace Helvanta {

void ConfigNode::NotifyUpdatedExternally() {
    OnContentExternallyUpdated();
    UpdatedExternally();
}

DESCRIBE(SerializedConfigNode) {
    type.Property("serializedGenericData", &SerializedConfigNode::SerializedGenericData,
                  &SerializedConfigNode::SetSerializedGenericData);
}

PropertyTree& SerializedConfigNode::GenericData() const {
    if (!_genericData) _genericData = JsonParser::ParseJsonToPropertyTree(_serializedGenericData);
    return *_genericData;
}

void SerializedConfigNode::UpdateIfDirty() {
    // Must precede clearing the flag, as a node that is not dirty returns its old text.
    _serializedGenericData = SerializedGenericData();
    _dirty = false;
}

std::string SerializedConfigNode::SerializedGenericData() const {
    return _dirty ? JsonParser::GetJsonFromPropertyTree(GenericData()) : _serializedGenericData;
}

void SerializedConfigNode::SetSerializedGenericData(std::string text) {
    _serializedGenericData = std::move(text);
    // The next GenericData call then parses the new text.
    _genericData.reset();
    _dirty = false;
}

}  // namespace Helvanta
