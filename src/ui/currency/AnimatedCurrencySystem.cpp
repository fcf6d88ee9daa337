/*
 * Watches the currency amounts and tells the counters about them through UpdateAnimatedCurrency
 * events. AmountOf finds the observable behind a currency, or nothing while its source is missing.
 * FollowCurrencies subscribes to those found and has to run again when the sources are replaced;
 * ModelValue and ShowCurrency read an amount once, on request.
 */
#include "ui/currency/AnimatedCurrencySystem.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/Scene.h"
#include "events/season/SeasonPassSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"
#include "ui/currency/ResourceContractObject.h"

namespace {

using CurrencyType = AnimatedCurrencyContainer::CurrencyType;

constexpr CurrencyType AllCurrencies[] = {CurrencyType::Soft, CurrencyType::Research, CurrencyType::Hard,
                                          CurrencyType::Medals, CurrencyType::Tokens};

Observable<double> AsNumbers(const Observable<int>& amount) {
    return amount.Select([](int value) { return static_cast<double>(value); });
}

// The amount now and after every change.
std::optional<Observable<double>> AmountOf(CurrencyType currency) {
    // Medals come from the season system, so they need no company. The other four wait for one,
    // even hard currency and tokens, whose amounts lie in settings.
    if (currency == CurrencyType::Medals) {
        const Ref<SeasonPassSystem> seasons = Systems::Find<SeasonPassSystem>();
        if (!seasons) return {};
        return AsNumbers(seasons->Medals());
    }
    const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
    const Ref<AssemblyCompany> company = sites ? sites->CurrentAssemblyCompany() : nullptr;
    if (!company) return {};
    switch (currency) {
        case CurrencyType::Soft: return company->SoftCurrency.Select([](BigValue cash) { return cash.mainValue; });
        case CurrencyType::Research: return AsNumbers(company->ResearchPoints);
        case CurrencyType::Hard: return AsNumbers(GameSettings::GetSetting<PlayerInventory>()->HardCurrency);
        case CurrencyType::Tokens:
            return AsNumbers(GameSettings::GetSetting<WheelOfFortunePlayerData>()->TokenCurrency);
        default: return {};
    }
}

}  // namespace

DESCRIBE(AnimatedCurrencySystem) { type.Base<GameSystem>(); }

std::optional<double> AnimatedCurrencySystem::ModelValue(CurrencyType currency) {
    std::optional<double> now;
    // Subscribing delivers the current amount at once, which is all that is wanted. The
    // subscription has to end here because the lambda writes to a local variable.
    if (const auto amount = AmountOf(currency)) amount->Subscribe([&](double value) { now = value; }).Dispose();
    return now;
}

void AnimatedCurrencySystem::ShowCurrency(CurrencyType currency, bool playFeedbackAnimation) {
    if (const std::optional<double> value = ModelValue(currency))
        EventsManager::SendEvent(
            AnimatedCurrencyContainer::UpdateAnimatedCurrency(currency, *value, playFeedbackAnimation));
}

void AnimatedCurrencySystem::ShowAllCurrencies() {
    for (const CurrencyType currency : AllCurrencies) ShowCurrency(currency, false);
}

void AnimatedCurrencySystem::AwakeSystem() {
    _events += EventsManager::AddListener<ResetGameEvent>([this] { FollowCurrencies(); });
    // A new company brings its own amounts, and the old subscriptions would go on watching the
    // former one.
    _events += EventsManager::AddListener<AssemblyCompanyChangedGameEvent>([this] { FollowCurrencies(); });
    FollowCurrencies();
}

void AnimatedCurrencySystem::RemoveSystem() {
    _events.Clear();
    // Goes before the payments, so whatever amounts they change send no more updates from here.
    _currencies.Clear();
    // It is removed first, so what is still in the air gets into the last save.
    for (const auto& icon : Scene::FindAll<ResourceContractObject>(true)) icon->Pay();
}

void AnimatedCurrencySystem::FollowCurrencies() {
    // Without this a second call would leave two subscriptions per currency, and old sources would
    // still report.
    _currencies.Clear();
    for (const CurrencyType currency : AllCurrencies) {
        const auto amount = AmountOf(currency);
        if (!amount) continue;
        // Sends the present amount straight away, so after a change of company the counters move
        // to its values, without the feedback effect.
        _currencies += amount->Subscribe([currency](double value) {
            EventsManager::SendEvent(AnimatedCurrencyContainer::UpdateAnimatedCurrency(currency, value, false));
        });
    }
}
