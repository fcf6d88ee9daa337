/*
 * Shows the pages handed to WebViewSide as windows of the game's own UI. InstallAdCards registers
 * a presenter for each kind of page; a presenter passes the page to its window's Present, and a
 * null page takes the window away. A window first loads its creative, or builds its list of games,
 * and shows itself only when that worked; a Play task then paints it each frame. What happens goes
 * back through WebViewSide::Report under the page's id. Loads and downloads can end late, so their
 * continuations compare their own id with _adId and give up when another page has taken over.
 */
#include "sdk/crosspromo/view/AdCards.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/flat/SpriteArt.h"
#include "engine/scene/Template.h"
#include "engine/text/Markup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/core/system/FileUtility.h"
#include "sdk/core/web/FileDownloadRequest.h"
#include "sdk/crosspromo/view/IconDisplay.h"
#include "sdk/crosspromo/view/MoreGamesPage.h"
#include "sdk/ui/IUIService.h"

namespace Helvanta::CrossPromo {

using Android::WebViewKind;
using Android::WebViewPage;
using Android::WebViewSide;

DESCRIBE(CrossPromoBannerWindow) {
    using W = CrossPromoBannerWindow;
    type.Base<UI::HudWindow>().Field("creative", &W::_creative).Field("tap", &W::_tap);
}

// The code below tests these fields before it uses them, so a window that lacks one, such as the
// countdown, still works without it.
DESCRIBE(CrossPromoPageWindow) {
    using W = CrossPromoPageWindow;
    type.Base<UI::ModalWindow>()
        .Field("creative", &W::_creative)
        .Field("creativeButton", &W::_creativeButton)
        .Field("close", &W::_close)
        .Field("countdownChip", &W::_countdownChip)
        .Field("countdown", &W::_countdown)
        .Field("earnedChip", &W::_earnedChip)
        .Field("list", &W::_list)
        .Field("rows", &W::_rows)
        .Field("rowPrototype", &W::_rowPrototype);
}

// The earlier display is disposed of first, so one CreativePicture holds at most one picture.
// `ready` is handed on to the display, and a `side` of 0 sets no limit on the size.
void CreativePicture::Load(const std::string& id, const std::string& path, std::function<void(bool)> ready, int side) {
    Clear();
    _display = std::make_unique<IconDisplay>(Core::GetService<IUpdateHostService>(), id, path, std::move(ready),
                                             TextureFilter::Linear, side);
}

// Meant to be called each frame: it does nothing until a texture exists, and then sets it only
// when it differs from the one set last. _painted is compared and never followed, so it need not
// keep the texture alive.
void CreativePicture::Paint(Image* image) {
    if (!image || !_display || !_display->Tex() || _display->Tex().get() == _painted) return;
    _painted = _display->Tex().get();
    image->SetTexture(_display->Tex());
}

void CreativePicture::Clear() {
    if (_display) _display->Dispose();
    _display.reset();
    // Forgotten together with the display, or a later texture that happened to get the same
    // address would be taken as already painted.
    _painted = nullptr;
}

bool CreativePicture::IsLoaded() const { return _display && _display->IsReady(); }

namespace {

constexpr std::string_view BannerWindowPath = "UI/CrossPromo/CrossPromoBanner";
constexpr std::string_view PageWindowPath = "UI/CrossPromo/CrossPromoPage";

// Gives the registered window or, failing that, loads it. The result is null when there is no UI
// service or the loaded window is not a W, so callers must test it.
template <class W>
W* CardWindow(std::string_view path) {
    const Ref<UI::IUIService> ui = Core::GetService<UI::IUIService>();
    if (!ui) return nullptr;
    if (W* window = ui->GetWindow<W>()) return window;
    return dynamic_cast<W*>(ui->LoadAndRegisterWindow(std::string(path)));
}

// A card taken away while it is still coming up must go as well, or it stays once its transition ends.
void TakeAway(UI::IUIElement& card) {
    if (card.IsVisible() || card.IsShowing() || card.IsRegisteredInShowQueue()) card.Hide();
}

}  // namespace

void InstallAdCards(WebViewSide& side) {
    side.SetPresenter(WebViewKind::Banner, [](const WebViewPage* page) {
        if (auto* window = CardWindow<CrossPromoBannerWindow>(BannerWindowPath)) return window->Present(page);
        // With no window to show it, the page is answered as not shown, so that the asking side
        // still gets a reply. A null page only asks to hide and needs none.
        if (page) WebViewSide::Current().Report(WebViewKind::Banner, page->id, "shown", "false");
    });
    for (const WebViewKind kind : {WebViewKind::Interstitial, WebViewKind::Rewarded, WebViewKind::MoreGames})
        side.SetPresenter(kind, [kind](const WebViewPage* page) {
            auto* window = CardWindow<CrossPromoPageWindow>(PageWindowPath);
            // Three kinds share this one window. A request to hide is passed on only when the
            // window holds that kind; otherwise hiding an interstitial would also take away a
            // rewarded page that had replaced it.
            if (window && (page || window->Kind() == kind)) return window->Present(page);
            if (page) WebViewSide::Current().Report(kind, page->id, "shown", "false");
        });
}

CrossPromoBannerWindow::~CrossPromoBannerWindow() { EndLife(); }

void CrossPromoBannerWindow::Initialize() {
    // Cleared first, so that a second Initialize does not make one tap report two clicks.
    _clicks.Clear();
    if (_tap)
        _clicks += _tap->OnClick().Subscribe([this] {
            if (!_adId.empty()) WebViewSide::Current().Report(WebViewKind::Banner, _adId, "click");
        });
}

// Replaces whatever the banner was doing. _adId is set before the load starts, because the
// callback compares against it.
void CrossPromoBannerWindow::Present(const WebViewPage* page) {
    _playing.Stop();
    if (!page) {
        _adId.clear();
        _picture.Clear();
        TakeAway(*this);
        return;
    }
    _adId = page->id;
    const std::string id = page->id;
    _picture.Load(id, page->CreativePath(), [this, id](bool success) {
        // The banner was replaced or taken away while this creative loaded. Neither the window nor
        // the report may now speak for it.
        if (id != _adId) return;
        if (success) {
            _playing = Play(id);
            Show();
        } else {
            Log::WarningFormat("[CP] The banner {0} has no creative that can be shown; it is skipped.", id);
            TakeAway(*this);
        }
        WebViewSide::Current().Report(WebViewKind::Banner, id, "shown", success ? "true" : "false");
    });
}

// The id is taken by value, since the coroutine outlives the call that started it. The loop ends
// by itself once _adId names another banner.
Task<> CrossPromoBannerWindow::Play(std::string id) {
    while (id == _adId) {
        _picture.Paint(_creative.Get());
        co_await NextFrame();
    }
}

CrossPromoPageWindow::~CrossPromoPageWindow() { EndLife(); }

void CrossPromoPageWindow::Initialize() {
    _clicks.Clear();
    if (_creativeButton)
        _clicks += _creativeButton->OnClick().Subscribe([this] {
            // Clicks count only while the page is open. The more-games list reports from its rows
            // instead, where the chosen game is known.
            if (_open && _kind != WebViewKind::MoreGames) WebViewSide::Current().Report(_kind, _adId, "click");
        });
    if (_close) _clicks += _close->OnClick().Subscribe([this] { Close(); });
}

// Stopping _playing also stops a ShowGames that still waits for its icons, as both tasks are kept
// there. _open stays false until the content is ready, so taps before that do nothing.
void CrossPromoPageWindow::Present(const WebViewPage* page) {
    _playing.Stop();
    _picture.Clear();
    ClearGames();
    if (!page) {
        _open = false;
        TakeAway(*this);
        return;
    }
    _kind = page->kind;
    _adId = page->id;
    _open = false;
    const std::string id = page->id;
    const bool list = _kind == WebViewKind::MoreGames;
    if (_list) _list->SetActive(list);
    if (_creative) _creative->Node().SetActive(!list);
    if (_countdownChip) _countdownChip->SetActive(_kind == WebViewKind::Rewarded);
    if (_earnedChip) _earnedChip->SetActive(false);
    if (list) {
        // Without this entry the whitelist is empty, and no game is left out.
        const auto whitelist = page->contents.find("$whitelist_0$");
        _playing = ShowGames(id, page->htmlPath, whitelist == page->contents.end() ? "" : whitelist->second);
        return;
    }
    const WebViewKind kind = _kind;
    _picture.Load(id, page->CreativePath(), [this, id, kind](bool success) {
        if (id != _adId) return;
        if (success) {
            // _open and _secondsLeft are set before Play starts, because its loop tests them from
            // the first pass; with _open still false it would end at once.
            _open = true;
            _secondsLeft = kind == WebViewKind::Rewarded ? RewardSeconds : 0;
            _playing = Play(id);
            Show();
        } else {
            Log::WarningFormat("[CP] The page {0} has no creative that can be shown; it is skipped.", id);
            WebViewSide::Current().Hide(kind);
        }
        WebViewSide::Current().Report(kind, id, "shown", success ? "true" : "false");
    });
}

Task<> CrossPromoPageWindow::Play(std::string id) {
    while (id == _adId && _open) {
        _picture.Paint(_creative.Get());
        // _icons and _iconImages run in parallel: the picture at i belongs in the image at i. Both
        // are empty for a page that is not a list.
        for (std::size_t i = 0; i < _icons.size() && i < _iconImages.size(); ++i)
            _icons[i]->Paint(_iconImages[i].Get());
        if (_kind == WebViewKind::Rewarded) {
            // Unscaled time keeps the countdown running when the game's time scale is slowed or
            // stopped. It is held at 0, which is also what Close reads as having earned the
            // reward.
            _secondsLeft = std::max(0.0, _secondsLeft - Time::UnscaledDeltaTime());
            // At the end the page says that the reward is the player's, or, without a chip for that, ticks.
            if (_secondsLeft > 0) {
                // Rounded up, so 4.2 seconds left read "5" and 0.3 read "1"; a "0" does not appear
                // while there is still time to wait.
                if (_countdown) _countdown->SetText(std::to_string(static_cast<int>(std::ceil(_secondsLeft))));
            } else if (_earnedChip) {
                if (_countdownChip) _countdownChip->SetActive(false);
                _earnedChip->SetActive(true);
            } else if (_countdown) {
                _countdown->SetText("\u2714");
            }
        }
        co_await NextFrame();
    }
}

Task<> CrossPromoPageWindow::ShowGames(std::string id, std::string htmlPath, std::string whitelist) {
    const std::optional<std::string> markup =
        Utility::FileUtility::ReadTextFile(htmlPath, Utility::TargetDirectory::Global);
    const MoreGamesPage page = MoreGamesPage::Read(markup.value_or(""));
    std::vector<MoreGamesPage::Game> games;
    // The page leaves out the games that the device has; "$whitelist_0$" names them.
    std::vector<std::string> installed;
    // Splits at commas and drops spaces. For "com.a, com.b" the first comma is at 5 and gives
    // "com.a"; `at` becomes 6, the rest gives "com.b", and `at` = 13 passes the size of 12 and
    // ends the loop. An empty text gives one empty entry, which is skipped. The inner `id` is such
    // an entry, not the page's id.
    for (std::size_t at = 0; at <= whitelist.size();) {
        const std::size_t comma = std::min(whitelist.find(',', at), whitelist.size());
        std::string id = whitelist.substr(at, comma - at);
        std::erase(id, ' ');
        if (!id.empty()) installed.push_back(std::move(id));
        at = comma + 1;
    }
    for (const MoreGamesPage::Game& game : page.games)
        if (!std::ranges::count(installed, game.platformId)) games.push_back(game);
    if (games.empty() || !_rows || !_rowPrototype) {
        Log::WarningFormat("[CP] The more-games page {0} lists no game that can be shown.", htmlPath);
        WebViewSide::Current().Hide(WebViewKind::MoreGames);
        WebViewSide::Current().Report(WebViewKind::MoreGames, id, "shown", "false");
        co_return;
    }

    // The icons are fetched as the page's images would be, into the cache, before the page shows.
    std::vector<std::string> iconFiles(games.size());
    std::vector<std::shared_ptr<Web::FileDownloadRequest>> downloads;
    for (std::size_t i = 0; i < games.size(); ++i) {
        if (games[i].iconUrl.empty()) continue;
        // The index keeps two entries with the same platformId apart, as in "com.a-0.png" and
        // "com.a-1.png".
        const std::string file = Utility::FileUtility::CombinePath(
            {"crosspromo", "icons", games[i].platformId + "-" + std::to_string(i) + ".png"});
        auto download =
            std::make_shared<Web::FileDownloadRequest>(games[i].iconUrl, file, Utility::TargetDirectory::Cache);
        // The name does not change with the icon's address, so a file left by an earlier page must
        // be replaced.
        download->OverwriteIfExists = true;
        download->StartDownload();
        downloads.push_back(download);
        iconFiles[i] = download->DestinationPath().string();
    }
    // Asks only whether the downloads have completed, not whether they succeeded. With no icon to
    // fetch, all_of over the empty list is true and the wait ends.
    co_await WaitUntil([downloads] {
        return std::ranges::all_of(downloads, [](const auto& download) { return download->Completed(); });
    });
    if (id != _adId) co_return;

    // The icons are decoded at the size the rows show them, a step larger, rather than whole.
    int iconSide = 0;
    const Ref<SceneObject> iconNode = _rowPrototype->FindDescendant("Icon");
    if (const Ref<Image> icon = iconNode ? iconNode->GetComponent<Image>() : nullptr; icon && GetCanvas()) {
        const Vector2 units = icon->GetRectTransform().GetRect().Size();
        // The icon's longer side in canvas units times the canvas scale gives its size on screen:
        // 100 by 80 units at a scale of 1.5 ask StepFor for 150. If the prototype has no icon,
        // iconSide stays 0 and sets no limit.
        iconSide = SpriteArt::StepFor(std::max(units.x, units.y) * GetCanvas()->RootCanvas().ScaleFactor());
    }
    for (std::size_t i = 0; i < games.size(); ++i) {
        const Ref<SceneObject> row = Clone(*_rowPrototype, _rows);
        row->SetActive(true);
        // The service's texts, shown as it wrote them.
        if (const Ref<SceneObject> name = row->FindDescendant("Name"))
            if (const Ref<Text> text = name->GetComponent<Text>()) text->SetText(Markup::Literal(games[i].name));
        if (const Ref<SceneObject> tagline = row->FindDescendant("Tagline"))
            if (const Ref<Text> text = tagline->GetComponent<Text>()) text->SetText(Markup::Literal(games[i].tagline));
        Ref<Image> iconImage;
        if (const Ref<SceneObject> icon = row->FindDescendant("Icon")) iconImage = icon->GetComponent<Image>();
        // A picture and an image are added for each game, even one without an icon, or the two
        // lists would no longer match by index. Paint passes over a picture that was never loaded
        // and an image that is null.
        auto picture = std::make_unique<CreativePicture>();
        if (!iconFiles[i].empty()) picture->Load(id + "-" + games[i].platformId, iconFiles[i], {}, iconSide);
        _icons.push_back(std::move(picture));
        _iconImages.push_back(iconImage);
        const std::string platformId = games[i].platformId;
        // Each button in the row counts as a click on its game. The handler holds its own copy of
        // the platformId, since `games` is gone by the time of the click.
        for (const Ref<Button>& button : row->GetComponentsInChildren<Button>())
            _rowClicks += button->OnClick().Subscribe([this, id, platformId] {
                if (!_open || id != _adId) return;
                const nlohmann::json click = {{"type", "click"}, {"platformId", platformId}};
                WebViewSide::Current().Report(WebViewKind::MoreGames, id, "click", click.dump());
            });
    }
    _open = true;
    _playing = Play(id);
    Show();
    WebViewSide::Current().Report(WebViewKind::MoreGames, id, "shown", "true");
    // Names the games that got a row, without those already installed, for example
    // {"platformIds":["com.a","com.b"],"type":"impression"}.
    nlohmann::json seen = {{"type", "impression"}, {"platformIds", nlohmann::json::array()}};
    for (const MoreGamesPage::Game& game : games) seen["platformIds"].push_back(game.platformId);
    WebViewSide::Current().Report(WebViewKind::MoreGames, id, "impression", seen.dump());
}

void CrossPromoPageWindow::ClearGames() {
    _rowClicks.Clear();
    _icons.clear();
    _iconImages.clear();
    if (_rows)
        for (const Ref<SceneObject>& row : _rows->Children())
            if (row != _rowPrototype) row->Destroy();
}

void CrossPromoPageWindow::Close() {
    // A second tap on the close button finds the page no longer open, so "hidden" is reported
    // once.
    if (!_open) return;
    _open = false;
    // Kind, id and outcome are taken before Hide is called, so that the report does not depend on
    // what the members hold afterwards.
    const WebViewKind kind = _kind;
    const std::string id = _adId;
    std::string data;
    // A rewarded page closes with whether it played to its reward.
    if (kind == WebViewKind::Rewarded) data = _secondsLeft <= 0 ? "true" : "false";
    WebViewSide::Current().Hide(kind);
    WebViewSide::Current().Report(kind, id, "hidden", data);
}

}  // namespace Helvanta::CrossPromo
