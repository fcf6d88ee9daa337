/*
 * Fills a tester panel with buttons that ask the cross-promotion service for ads and writes what
 * happens to them as lines of text. FillContent builds the panel and keeps a factory for its
 * content, so that ad events arriving later can still add labels. The chosen placement is shared
 * by ShowAd and IsAvailable. Showing an ad subscribes to its events first, and each event ends in
 * Line.
 */
#include "sdk/crosspromo/view/CrossPromoTesterGUIFoldout.h"

#include "engine/core/Log.h"
#include "engine/core/reflection/Enum.h"
#include "engine/scene/SceneObject.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/crosspromo/CrossPromoService.h"
#include "sdk/crosspromo/view/WebViewAds.h"

namespace Helvanta::CrossPromo {

namespace {

constexpr std::string_view Tag = "[CrossPromoTesterGUI] ";

// May be null when the service is not registered, so each caller tests it before use.
CrossPromoService* Service() { return Core::GetService<CrossPromoService>().Get(); }

std::string NameOf(AdUnit unit) { return Enum::Name(unit); }

}  // namespace

// With no configuration node, or no extra queues in it, the list is just the two fixed names.
// "default" stands first, which matches the initial value of the chosen placement.
std::vector<std::string> CrossPromoTesterGUIFoldout::PlacementChoices() {
    std::vector<std::string> choices = {"default", std::string(CrossPromoConfigNode::OfflineQueueName)};
    if (const auto node = Core::Config().GetConfigNode<CrossPromoConfigNode>(); node && node->additionalQueues)
        choices.insert(choices.end(), node->additionalQueues->begin(), node->additionalQueues->end());
    return choices;
}

void CrossPromoTesterGUIFoldout::FillContent(TesterGUI::IElementFactory& factory) {
    _section = factory.GetFactory(factory.Content());
    _content = &factory.Content();
    // Refilling the panel drops the subscriptions of ads shown earlier.
    _subscriptions.clear();
    factory.AddLabel("Placement");
    factory.AddDropdownField("", [this](const std::string& choice) { _placement = choice; }, PlacementChoices());
    factory.AddLabel("Show ads");
    // The banner button of this loop goes through ShowAd with the chosen placement and is not
    // remembered. Only the separate banner button below stores the ad that HideBanner acts on.
    for (const AdUnit unit : {AdUnit::Rewarded, AdUnit::Interstitial, AdUnit::Banner})
        factory.AddButton("Show " + NameOf(unit), [this, unit] { ShowAd(unit); });
    factory.AddButton("Show Banner", [this] { ShowBanner(); });
    factory.AddButton("HideBanner", [this] { HideBanner(); });
    factory.AddButton("Show " + NameOf(AdUnit::MoreGames), [this] { ShowAd(AdUnit::MoreGames); });
    factory.AddLabel("Check availability");
    for (const AdUnit unit : {AdUnit::Rewarded, AdUnit::Interstitial, AdUnit::Banner, AdUnit::MoreGames})
        factory.AddButton("Is Available " + NameOf(unit), [this, unit] { IsAvailable(unit); });
}

void CrossPromoTesterGUIFoldout::Line(const std::string& text) {
    Log::Info(text);
    // The panel may have been closed since the ad was shown.
    if (_section && _content) _section->AddLabel(text);
}

void CrossPromoTesterGUIFoldout::Subscribe(IAd& ad, const std::string& unitName) {
    // Each handler keeps its own copy of the prefix, as the events come after this call has
    // returned. A banner's line reads "[CrossPromoTesterGUI] Banner Shown".
    const std::string prefix = std::string(Tag) + unitName;
    _subscriptions.push_back(ad.Shown.Subscribe([this, prefix] { Line(prefix + " Shown"); }));
    _subscriptions.push_back(ad.ShowFailed.Subscribe([this, prefix] { Line(prefix + " ShowFailed"); }));
    _subscriptions.push_back(ad.Hidden.Subscribe([this, prefix] { Line(prefix + " Hidden"); }));
    _subscriptions.push_back(ad.Clicked.Subscribe([this, prefix] { Line(prefix + " Clicked"); }));
}

void CrossPromoTesterGUIFoldout::ShowAd(AdUnit unit) {
    CrossPromoService* service = Service();
    const AdPtr ad = service ? service->GetAd(unit, _placement) : nullptr;
    if (!ad) return EngineLog::Info("no ad");
    // Subscribing has to come before Show, or an event raised inside Show would be missed.
    Subscribe(*ad, NameOf(unit));
    ad->Show();
}

void CrossPromoTesterGUIFoldout::ShowBanner() {
    CrossPromoService* service = Service();
    // The chosen placement is not passed here. The cast gives null both for a missing ad and for
    // one that is not a Banner, so one check covers both.
    const auto banner = std::dynamic_pointer_cast<Banner>(service ? service->GetAd(AdUnit::Banner) : nullptr);
    if (!banner) return Line("No banner");
    _banner = banner;
    Subscribe(*banner, "Banner");
    banner->Show();
}

void CrossPromoTesterGUIFoldout::HideBanner() {
    if (!_banner) return EngineLog::Info("No Banner");
    // The banner stays remembered after hiding, so a second press calls Hide on the same ad again.
    _banner->Hide();
}

void CrossPromoTesterGUIFoldout::IsAvailable(AdUnit unit) {
    CrossPromoService* service = Service();
    const bool available = service && service->IsAdAvailable(unit, _placement);
    EngineLog::Info("[CrossPromo] " + NameOf(unit) + " available? " + (available ? "true" : "false"));
}

}  // namespace Helvanta::CrossPromo
