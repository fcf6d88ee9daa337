/*
 * Shows a random loading tip and swaps it at a fixed interval. ShowTip starts a wait for the
 * localization, after which the panel is switched on and the changing begins; HideTip ends both
 * the wait and the changing. The two subscriptions, _waiting and _update, carry this state, and
 * _lastHideTime lets a quick hide and show pass without a new tip.
 */
#include "windows/startup/GameDidYouKnowTipElement.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/company/EventCompanySettings.h"
#include "events/company/TimedEventCalculator.h"
#include "events/company/TimedEventCompanySettings.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "sdk/core/Core.h"
#include "sdk/localization/ILocalizationService.h"
#include "ui/localization/LocalizedLabel.h"

namespace {

constexpr double LongestWaitSeconds = 120;
// Shown again sooner than this, the splash keeps the tip it has.
constexpr double ShortestBreakSeconds = 1;

bool IsLocalizationUp() {
    const auto service = Core::GetService<Helvanta::ILocalizationService>();
    return service && service->IsInitialized();
}

// The splash shows before the game has its clock, so this goes by the device's.
Sprite GetEventIcon() {
    const Ref<TimedEventCompanySettings> events = GameSettings::GetSetting<TimedEventCompanySettings>();
    // Seven ids in a row belong to one week: 14 to 20 all give week 2.
    const int id =
        TimedEventCalculator::CalculateEventId(DateTime::UtcNow(), events->StartWeekTime(), events->EndWeekTime());
    const Ref<AssemblyCompany> company = events->CompanyOfWeek(id / 7);
    return company ? company->Settings()->TimedEventSettings->EventIcon() : Sprite();
}

// An event tip falls back on its own icon when the week has no company or the event no icon.
Sprite GetTipIcon(const LoadingScreenTip& tip) {
    const Sprite eventIcon = tip.isEventTip ? GetEventIcon() : Sprite();
    return eventIcon ? eventIcon : tip.Icon;
}

}  // namespace

DESCRIBE(LoadingScreenTip) {
    type.Field("LocalizationKey", &LoadingScreenTip::LocalizationKey)
        .Field("isEventTip", &LoadingScreenTip::isEventTip)
        .Field("Icon", &LoadingScreenTip::Icon);
}

DESCRIBE(GameDidYouKnowTipElement) {
    type.Base<Component>()
        .Field("_tipPanelHeader", &GameDidYouKnowTipElement::_tipPanelHeader)
        .Field("_tipTextIcon", &GameDidYouKnowTipElement::_tipTextIcon)
        .Field("_tipTextField", &GameDidYouKnowTipElement::_tipTextField)
        .Field("_loadingScreenTips", &GameDidYouKnowTipElement::_loadingScreenTips)
        .Field("changeIntervalInSeconds", &GameDidYouKnowTipElement::_changeIntervalInSeconds);
}

void GameDidYouKnowTipElement::ShowTip() {
    // Both must hold for the tip to be kept: hidden at 10.0 and shown at 10.4 with the panel still
    // on, nothing starts; shown at 11.5, it starts anew.
    const bool justHidden = _lastHideTime && Time::RealTime() - *_lastHideTime < ShortestBreakSeconds;
    if (!justHidden || !Node().ActiveSelf()) _waiting = ShowWhenLocalized().AsSubscription();
}

void GameDidYouKnowTipElement::HideTip() {
    _lastHideTime = Time::RealTime();
    // Ends a wait for the language too, so that the panel doesn't turn up after the splash has
    // gone.
    _waiting.Dispose();
    _update.Dispose();
}

Task<> GameDidYouKnowTipElement::ShowWhenLocalized() {
    // WhenAny tells which came first: 0 is the localization, anything else the time limit, and
    // then the panel isn't switched on.
    if (co_await WhenAny(WaitUntil(&IsLocalizationUp), Delay(LongestWaitSeconds)) != 0) co_return;
    Node().SetActive(true);
    _tipPanelHeader->Refresh();
    // The interval brings its first tip only after a full round, so one is set by hand. That comes
    // after the subscription is stored, because SetTip may dispose of it.
    _update = Observables::Interval(_changeIntervalInSeconds).Subscribe([this] { SetRandomTip(); });
    SetRandomTip();
}

void GameDidYouKnowTipElement::SetRandomTip() {
    if (_loadingScreenTips.empty())
        return BridgeLog::LogWarning("There is no _loadingScreenTips in " + Node().Name(), LogMessageType::UI);
    SetTip(Random::Pick(_loadingScreenTips));
}

void GameDidYouKnowTipElement::SetTip(const LoadingScreenTip& tip) {
    _tipTextField->SetText(tip.LocalizationKey);
    // A label that still reads as the bare key has no translation, so the changing stops here.
    if (_tipTextField->Label().GetText() == tip.LocalizationKey) _update.Dispose();
    const Sprite icon = GetTipIcon(tip);
    _tipTextIcon->Node().SetActive(static_cast<bool>(icon));
    _tipTextIcon->SetSprite(icon);
}
