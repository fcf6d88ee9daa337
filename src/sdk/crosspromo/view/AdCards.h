#pragma once

#include <memory>

#include "engine/core/async/Task.h"
#include "sdk/crosspromo/view/WebViewPlugin.h"
#include "sdk/ui/windows/HudWindow.h"
#include "sdk/ui/windows/ModalWindow.h"

class Button;
class Image;
class Text;

namespace Helvanta::CrossPromo {

class IconDisplay;

// The creative of a page on one image: its picture once loaded, then its frames as they play.
class CreativePicture {
public:
    // `ready` hears once whether the creative could be read whole. With a `side`, a still picture is kept no larger
    // than that on its longer side.
    void Load(const std::string& id, const std::string& path, std::function<void(bool)> ready, int side = 0);
    // Puts the current frame on the image; call once a frame.
    void Paint(Image* image);
    void Clear();
    bool IsLoaded() const;

private:
    std::unique_ptr<IconDisplay> _display;
    const void* _painted = nullptr;
};

// The banner page: the creative along the bottom of the screen, tappable.
class CrossPromoBannerWindow : public UI::HudWindow {
    REFLECTED(CrossPromoBannerWindow);

public:
    ~CrossPromoBannerWindow() override;
    void Present(const Android::WebViewPage* page);

protected:
    void Initialize() override;

private:
    Task<> Play(std::string id);

    Ref<Image> _creative;
    Ref<Button> _tap;
    CreativePicture _picture;
    std::string _adId;
    Task<> _playing;
    DisposableGroup _clicks;
};

// The full-screen pages: an interstitial or a rewarded creative, with its close button (a rewarded one counts down to
// its reward first), and the more-games list of the maker's games.
class CrossPromoPageWindow : public UI::ModalWindow, public UI::IBackRequestHandler {
    REFLECTED(CrossPromoPageWindow);

public:
    // Seconds a rewarded creative plays before it has earned its reward.
    static constexpr double RewardSeconds = 6;

    ~CrossPromoPageWindow() override;
    void Present(const Android::WebViewPage* page);
    Android::WebViewKind Kind() const { return _kind; }
    // The phone's back key closes the page as its close button does, so that the ad is heard to end.
    void ProcessBackRequest() override { Close(); }

protected:
    void Initialize() override;

private:
    Task<> Play(std::string id);
    Task<> ShowGames(std::string id, std::string htmlPath, std::string whitelist);
    void Close();
    void ClearGames();

    Ref<Image> _creative;
    Ref<Button> _creativeButton;
    Ref<Button> _close;
    Ref<SceneObject> _countdownChip;
    Ref<Text> _countdown;
    // Takes the countdown's place once a rewarded page has been watched long enough.
    Ref<SceneObject> _earnedChip;
    Ref<SceneObject> _list;
    Ref<SceneObject> _rows;
    Ref<SceneObject> _rowPrototype;

    Android::WebViewKind _kind = Android::WebViewKind::Interstitial;
    std::string _adId;
    CreativePicture _picture;
    std::vector<std::unique_ptr<CreativePicture>> _icons;
    std::vector<Ref<Image>> _iconImages;
    double _secondsLeft = 0;
    bool _open = false;
    Task<> _playing;
    DisposableGroup _clicks;
    DisposableGroup _rowClicks;
};

// Lets the cards draw the plug-in's pages; the plug-in calls it when it starts in an engine.
void InstallAdCards(Android::WebViewSide& side);

}  // namespace Helvanta::CrossPromo
