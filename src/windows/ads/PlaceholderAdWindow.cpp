#include "windows/ads/PlaceholderAdWindow.h"

#include <cmath>

#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "ui/localization/Localize.h"
#include "ui/window/UIWindowContainer.h"

DESCRIBE(PlaceholderAdWindow) {
    type.Base<UIWindow>()
        .Field("title", &PlaceholderAdWindow::_title)
        .Field("tagline", &PlaceholderAdWindow::_tagline)
        .Field("icon", &PlaceholderAdWindow::_icon)
        .Field("panel", &PlaceholderAdWindow::_panel)
        .Field("countdown", &PlaceholderAdWindow::_countdown)
        .Field("countdownChip", &PlaceholderAdWindow::_countdownChip)
        .Field("earned", &PlaceholderAdWindow::_earned)
        .Field("play", &PlaceholderAdWindow::_play)
        .Field("close", &PlaceholderAdWindow::_close);
}

void PlaceholderAdWindow::SetGame(const std::string& title, const std::string& tagline, const std::string& icon,
                                  const std::string& tone) {
    if (_title) _title->SetText(title);
    if (_tagline) _tagline->SetText(tagline);
    if (_panel) _panel->SetTone(tone);
    _picture.SetImage(_icon);
    // A sprite's name, the stand-in game's, shows as it is.
    if (!icon.ends_with(".png")) {
        _picture.Release();
        if (_icon) _icon->SetSprite(icon);
        return;
    }
    const Vector2 painted = _icon ? _icon->PaintedPixels() : Vector2(0);
    _picture.Show(icon, painted.x > 0 ? painted : IconPixels());
}

Vector2 PlaceholderAdWindow::IconPixels() {
    const Template<UIWindow> prefab = UIWindowContainer::Current().GetWindow<PlaceholderAdWindow>();
    const auto* window = prefab ? dynamic_cast<const PlaceholderAdWindow*>(prefab.Get().Get()) : nullptr;
    const Canvas* canvas = window ? Canvas::On(window->Node()) : nullptr;
    if (!canvas || !window->_icon) return Vector2(0);
    // The window covers the screen, scaled as its canvas is.
    return window->_icon->GetRectTransform().GetRect().Size() * canvas->ScaleFactor();
}

void PlaceholderAdWindow::SetSecondsLeft(double seconds, bool rewarded) {
    const bool over = seconds <= 0;
    if (_close) _close->Node().SetActive(over);
    if (_countdownChip) _countdownChip->SetActive(!over);
    // A rewarded ad watched to its end says so, before the player closes it.
    if (_earned) _earned->SetActive(over && rewarded);
    if (over || !_countdown) return;
    const std::string left = std::to_string(static_cast<int>(std::ceil(seconds)));
    _countdown->SetText(Localize::Text(rewarded ? "ad_reward_in" : "ad_close_in", {{"SECONDS", left}}));
}

void PlaceholderAdWindow::OnHideAnimationEndHandler() {
    UIWindow::OnHideAnimationEndHandler();
    _picture.Release();
}

void PlaceholderAdWindow::AddListeners() {
    OnClick(_play, [this] { PlayClicked(); });
    OnClick(_close, [this] { CloseClicked(); });
}
