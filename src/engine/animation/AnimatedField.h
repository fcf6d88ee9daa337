#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class SceneObject;
class Type;
struct Field;

// A described field of a scene object or of one of its components, read and written as up to four numbers.
// It may be a flag, a number, a vector or a colour.
class AnimatedField {
public:
    // By "Component.field", "Component.record.field" or "field". Throws DataError.
    AnimatedField(SceneObject& object, std::string_view path);

    // Once its owner is gone it reads as zero and ignores writes.
    Vector4 Get() const;
    void Set(Vector4 value) const;

private:
    struct Codec;
    struct Access;

    Ref<Object> _owner;
    void* _address = nullptr;
    std::vector<const Field*> _path;
    const Codec* _codec = nullptr;
};
