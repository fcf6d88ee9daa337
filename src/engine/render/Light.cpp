/*
 * Hands its direction and colours on as an Illumination, and is known to Culling from OnEnable
 * until OnDisable.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/Culling.h"

DESCRIBE(Light) {
    type.Base<Component>()
        .Field("color", &Light::_color)
        .Field("intensity", &Light::_intensity)
        .Field("skyColor", &Light::_skyColor)
        .Field("equatorColor", &Light::_equatorColor)
        .Field("groundColor", &Light::_groundColor);
}

Illumination Light::GetIllumination() const {
    // Intensity scales the directional colour alone: at 0.5 a red of 0.8 goes out as 0.4, while
    // the ambient colours stay as set.
    return {Node().Forward(), _color * Color{_intensity, _intensity, _intensity}, _skyColor, _equatorColor,
            _groundColor};
}

void Light::OnEnable() { Engine::Get<Culling>().Add(*this); }
void Light::OnDisable() { Engine::Get<Culling>().Remove(*this); }
