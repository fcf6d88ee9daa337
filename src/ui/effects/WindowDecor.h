#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class Camera;
class Image;
class UIWindow;
struct OpenDialogGameEvent;

// Shows another of its pictures each time its window opens.
class RandomSprite : public Component {
    REFLECTED(RandomSprite);

    struct Data {
        REFLECTED_RECORD(Data);
        Vector2 anchoredPosition, sizeDelta;
        Sprite sprite;
    };

    void Draw();
    Image& MyImage() const;

private:
    void Awake() override;

    std::vector<Data> _sprites;
};

// A live picture of the airdrop's drone. Its object, with the camera, is only on while the window shows.
class ClaimAirdropDiscoBall : public Component {
    REFLECTED(ClaimAirdropDiscoBall);

private:
    void Awake() override;

    Ref<UIWindow> _uiWindow;
    Ref<Camera> _droneCamera;
    Ref<Image> _discoBallImage;
};

// A backing for the HUD that shows while one of the full-screen windows does.
class HudBackground : public Component {
    REFLECTED(HudBackground);

    void OpenDialogHandler(const OpenDialogGameEvent& event);

private:
    void Start() override;
    // False if no window of that class is open yet.
    bool SetListeners(const ClassType& windowClass);

    Ref<Image> _background;
    std::vector<std::string> _windowClasses{"ManagersWindow", "StoreWindow", "SeasonPassWindow"};
    std::set<std::string> _hooked;
};
