/*
 * Lists the material's fields by name for reflection, so that a described owner, such as Drawable
 * with its `material`, can hold one as a nested record.
 */
#include "engine/render/Material.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(Material) {
    type.Field("color", &Material::color)
        .Field("fill", &Material::fill)
        .Field("grey", &Material::grey)
        .Field("skin", &Material::skin)
        .Field("shirt", &Material::shirt)
        .Field("pants", &Material::pants)
        .Field("hair", &Material::hair)
        .Field("accent", &Material::accent)
        .Field("showOutline", &Material::showOutline)
        .Field("outlineColor", &Material::outlineColor)
        .Field("outlineWidth", &Material::outlineWidth);
}
