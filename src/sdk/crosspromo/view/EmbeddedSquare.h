#pragma once

#include "sdk/crosspromo/CrossPromoPlugins.h"
#include "sdk/crosspromo/view/IconDisplay.h"

class Image;
class SceneObject;

namespace Helvanta::CrossPromo {

// A square creative that the game shows where it likes: its animation plays on an image of the caller's, and when it
// has played through, the next creative follows.
class EmbeddedSquare final : public IAd {
public:
    using HideHandler = std::function<void(EmbeddedSquare&)>;

    explicit EmbeddedSquare(AdBuild build);
    ~EmbeddedSquare() override;

    AdInfoPtr DisplayedAdInfo() const override { return _currentlyDisplayedAdInfo->Copy(); }
    // Not for this unit: it needs the image to play on.
    void Show() override;
    void Show(Ref<Image> target, Ref<SceneObject> host, HideHandler hideElementDisplayingAdHandler);
    void Click() override;
    void Hide() override;
    void Destroy() override {}
    void Impress() override;
    void AddTrackingParam(const std::string& key, const std::string& value) override;
    void Next();
    void DelayedNext(float delayInSeconds);

    bool AutoExecuteImpression = true;
    bool AutoDisplayNextCreation = true;
    bool LoopCreationInManualMode = true;

    bool IsDestroyed() const { return _isDestroyed; }
    const std::string& AssetUrl() const { return _assetUrl; }

private:
    bool CanBeUsed() const;
    void Display();
    Task<> Play();
    Task<> RunClick(Task<bool> click);
    Task<> RunDelayedNext(double seconds);
    void ExecuteImpression();

    std::string _assetUrl;
    bool _isVideo = true;
    std::shared_ptr<CrossPromo::DisplayedAdInfo> _currentlyDisplayedAdInfo;
    bool _isDestroyed = false;
    Ref<Image> _target;
    Ref<SceneObject> _hostGameObject;
    HideHandler _hideElementDisplayingAd;
    std::unique_ptr<IconDisplay> _player;
    // A click under way; one that failed stays so, and later clicks are ignored.
    bool _clickRunning = false;
    Task<> _playing;
    Subscription _nextOnClick;
};

}  // namespace Helvanta::CrossPromo
