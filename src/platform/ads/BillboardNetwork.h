#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/rx/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/ImagePicture.h"

class Camera;
class Image;
class Text;

// Stands in for the in-game billboard network. Its placements show house ads for the maker's other games; an
// impression counts when a placement has been on the screen for a second, at no revenue.
// Engine::Get<BillboardNetwork>().
class BillboardNetwork : public Object {
public:
    struct Creative {
        std::string id;
        std::string title;
        std::string icon;
        std::string tone;
    };
    struct Impression {
        std::string countryCode;
        std::string currency;
        double netRevenue = 0;
    };
    // How long a placement must be seen before it counts, and how long it shows one creative.
    static constexpr double SecondsToCount = 1;
    static constexpr double SecondsPerCreative = 20;

    void Init() { _initialized = true; }
    bool IsInitialized() const { return _initialized; }
    void SetUseLegacyVisibilityCheck(bool legacy) { _legacyVisibilityCheck = legacy; }
    void SetMainCamera(Ref<Camera> camera) { _camera = camera; }
    const Ref<Camera>& MainCamera() const { return _camera; }
    void SetInteractionsEnabled(bool enabled) { _interactionsEnabled = enabled; }
    bool InteractionsEnabled() const { return _interactionsEnabled; }

    void SetCreatives(std::vector<Creative> creatives) { _creatives = std::move(creatives); }
    const std::vector<Creative>& Creatives() const { return _creatives; }

    // Where a placement that starts begins, so that neighbours show different games.
    std::size_t NextFirstCreative() { return _firstCreatives++; }
    // How many pixels the icon of the placement painted last covered: the size a placement that has not been painted
    // yet asks for its icon at.
    Vector2 IconPixels() const { return _iconPixels; }
    void NoteIconPixels(Vector2 pixels) { _iconPixels = pixels; }

    Event<Impression> ImpressionEvent;

private:
    std::size_t _firstCreatives = 0;
    Vector2 _iconPixels{0};
    bool _initialized = false;
    bool _legacyVisibilityCheck = false;
    bool _interactionsEnabled = true;
    Ref<Camera> _camera;
    std::vector<Creative> _creatives;
};

// The network's placement on one billboard: it shows the creatives the network serves and counts what is seen. Its
// icon is decoded on a worker once the billboard comes near the screen, and the next one a little before its turn;
// it is let go once the billboard is well out of sight. Until an icon has come the billboard's own picture shows.
class BillboardPlacement : public Component {
    REFLECTED(BillboardPlacement);

    int Impressions() const { return _impressions; }

private:
    void Update() override;
    void OnDisable() override;
    // Whether its middle is on the screen, or within `margin` screens of it.
    bool OnScreen(float margin = 0) const;
    void ShowCreative(std::size_t index);
    // What its icon is to cover, or none while that is not known.
    Vector2 IconPixels() const;

    Ref<Image> _panel;
    Ref<Image> _icon;
    Ref<Text> _title;
    ImagePicture _picture;
    std::size_t _creative = 0;
    bool _showing = false;
    double _seenFor = 0;
    double _shownFor = 0;
    bool _counted = false;
    bool _nextPrepared = false;
    int _impressions = 0;
};
