#pragma once

#include "engine/render/mesh/MeshDrawer.h"
#include "engine/scene/Component.h"

// A directional light that shines along its object's forward axis, together with the ambient light of its scene.
// A camera uses the first enabled one on a layer it sees, and a neutral one if there is none.
class Light : public Component {
    REFLECTED(Light);

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }

    // What faces up, sideways and down receives regardless of the light's direction.
    Color SkyColor() const { return _skyColor; }
    void SetSkyColor(Color color) { _skyColor = color; }
    Color EquatorColor() const { return _equatorColor; }
    void SetEquatorColor(Color color) { _equatorColor = color; }
    Color GroundColor() const { return _groundColor; }
    void SetGroundColor(Color color) { _groundColor = color; }

    Illumination GetIllumination() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color _color;
    float _intensity = 0.5f;
    Color _skyColor = Illumination().sky;
    Color _equatorColor = Illumination().equator;
    Color _groundColor = Illumination().ground;
};
