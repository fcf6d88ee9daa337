#pragma once

#include <map>

#include "sdk/crosspromo/AdRecords.h"
#include "sdk/crosspromo/view/WebViewPlugin.h"

namespace Helvanta::Web {
class FileDownloadRequest;
}

namespace Helvanta::CrossPromo {

class CrossPromoService;
class MoreGamesController;

// The more-games page as an ad: shown once, hidden once, then a new one is made.
class MoreGames final : public IAd {
public:
    explicit MoreGames(std::string uid) : _uid(std::move(uid)) {}
    ~MoreGames() override { EndLife(); }

    AdInfoPtr DisplayedAdInfo() const override;
    void Show() override;
    void Click() override { Clicked(); }
    void Hide() override {}
    void Destroy() override { _isDestroyed = true; }
    void Impress() override {}
    void AddTrackingParam(const std::string& key, const std::string& value) override;

    void InvokeClick() { Clicked(); }
    void InvokeShown();
    void InvokeHidden();
    void InvokeShowFailed();

    const std::string& Uid() const { return _uid; }
    bool IsDestroyed() const { return _isDestroyed; }
    bool IsHiddenTemporarily() const { return _isHiddenTemporarily; }
    void SetHiddenTemporarily(bool hidden) { _isHiddenTemporarily = hidden; }

private:
    std::string _uid;
    bool _isDestroyed = false;
    bool _isHiddenTemporarily = false;
};

// The more-games unit: one downloaded page that lists several of the maker's games, each clicked and seen on its own.
// It has no queues; the more-games source gives it the page's address and the games' records.
class MoreGamesController final : public IAdUnitController,
                                  public IMoreGamesController,
                                  public IFullscreenAdController {
public:
    static constexpr std::string_view LogPreamble = "[MoreGamesController] ";

    ~MoreGamesController() override;

    // The initialised controller, which hears the page's events.
    static MoreGamesController* Current() { return _controller; }

    void Attach(CrossPromoService& service) override { _service = &service; }
    bool IsAvailable() const override { return !_hostHtmlLocalPath.empty(); }
    void Initialize() override;
    void Deinitialize() override;
    AdPtr GetAdForPlacement(const std::string& placement) override;
    void SetWaterfallsData(const std::vector<WaterfallEntry>&) override {}
    bool IsAdAvailableForPlacement(const std::string&) override { return IsAvailable(); }
    void AdvanceQueue(const std::string&) override {}

    void SetMoreGamesData(const std::string& contentUrl, const std::map<std::string, AdInfoPtr>& adInfos) override;
    void SetClickTarget(std::shared_ptr<IClickTarget> clickTarget) override { _clickTarget = std::move(clickTarget); }
    bool IsCurrentlyDisplayingFullscreenAd() const override { return _isCurrentlyDisplayingFullscreenAd; }

    void ShowMoreGames();
    static void HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data);
    // The games of the page that the filter reports installed, joined by ", ".
    std::string CheckLocalFilter();
    static AdFilterArgs GetArgsFromString(const std::string& id) { return AdFilterArgs(id, id); }

    const std::string& HostHtmlLocalPath() const { return _hostHtmlLocalPath; }
    const std::map<std::string, AdInfoPtr>& AdInfos() const { return _adInfos; }
    bool IsDisplaying() const { return _isDisplaying; }
    // Where the page is fetched to; tests put it elsewhere.
    void SetDownloadFolder(std::string folder) { _downloadFolder = std::move(folder); }

private:
    std::string Prefix() const { return std::string(LogPreamble); }
    void Handle(const std::string& adId, const std::string& eventId, const std::string& data);
    Task<> ClickGame(std::string bundleId);
    void ImpressGames(const std::vector<std::string>& bundleIds);
    Task<> Download(std::string url);
    bool IsInstalled(const std::string& bundleId) const;

    static inline MoreGamesController* _controller = nullptr;
    bool _isCurrentlyDisplayingFullscreenAd = false;
    std::string _hostHtmlLocalPath;
    std::map<std::string, AdInfoPtr> _adInfos;
    std::shared_ptr<IClickTarget> _clickTarget;
    std::shared_ptr<MoreGames> _currentAd;
    bool _isDisplaying = false;
    CrossPromoService* _service = nullptr;
    std::shared_ptr<Web::FileDownloadRequest> _download;
    std::string _downloadFolder = "crosspromo/pages";
};

}  // namespace Helvanta::CrossPromo
