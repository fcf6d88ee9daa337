/*
 * Ties a view in the world to one economy element and keeps its marks, manager model and signs up
 * to date. Taps are subscribed in AddListeners and kept in _disposables, while whatever depends on
 * the element goes into _bindings from BindElement on and ends in Unbind. _element is the shared
 * state: it tells whether something is bound, and the handlers read it afresh when they run.
 */
#include "world/elements/AssemblyElementMediator.h"

#include "economy/calculators/UpgradableExtensions.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/elements/AssemblyElement.h"
#include "economy/managers/ManagersCollection.h"
#include "economy/site/AssemblySite.h"
#include "engine/core/rx/Observable.h"
#include "engine/render/Camera.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "tutorial/LocomotionTooltips.h"
#include "tutorial/TutorialSystem.h"
#include "world/assets/AssetContainer.h"
#include "world/elements/InteractableViewCollectionChangedHandler.h"
#include "world/elements/LurvanElementView.h"
#include "world/input/CameraSystem.h"

namespace {

constexpr const char* StandInManager = "manager";
constexpr double BottleneckCheckSeconds = 3;
// How many times what a carrier moves the stages must earn before it is called the club's bottleneck.
constexpr double BottleneckIncomeFactor = 20;

Ref<SceneObject> ModelOf(const ManagerConfig* config) {
    if (config && !config->ModelAssetName.empty()) {
        if (const auto model = AssetContainer::GetAssetByName(config->ModelAssetName)) return model;
        BridgeLog::LogWarning("Missing manager model " + config->ModelAssetName, LogMessageType::FILELOADING);
    }
    return AssetContainer::GetAssetByName(StandInManager);
}

// The kinds of cards that can light the manager mark: one for a line, two for anything else, of
// which either is enough.
std::vector<ManagerBonusType> BonusesOf(AssemblyType type) {
    if (type == AssemblyType::Line) return {ManagerBonusType::ProductionBoost};
    return {ManagerBonusType::Capacity, ManagerBonusType::LoadingSpeed};
}

}  // namespace

// The number is taken over as it is, so the two enumerations must keep matching values.
BiomeCategoryEnum BiomeOf(const AssemblySite& site) {
    return static_cast<BiomeCategoryEnum>(site.ProductionCategoryView);
}

// The camera is fetched here, so the camera system must be running before the data is made. Avatar
// stays empty until someone sets it.
AssemblyElementData::AssemblyElementData(AssemblyCompany& company, AssemblySite& site)
    : Company(&company),
      Site(&site),
      Collection(&company.PlayerCollectibles()),
      SoftCurrency(company.SoftCurrency),
      ResearchPoints(company.ResearchPoints),
      WorldCamera(Systems::Get<CameraSystem>()->MainCam().GetCamera()) {}

AssemblyElementId AssemblyElementMediator::AssemblyId() const {
    return _element ? _element->ManageableID() : AssemblyElementId::EmptyId();
}

Ref<SceneObject> AssemblyElementMediator::CameraTarget() const {
    const auto themed = _typedView.As<LurvanElementView>();
    return themed ? themed->CameraTarget() : _typedView->SelectButtonTransform();
}

void AssemblyElementMediator::AddListeners() {
    // These subscriptions outlast a binding, since Unbind does not touch _disposables. The check
    // is therefore made at each call, and a tap that arrives after Unbind is dropped.
    const auto whileBound = [this](void (AssemblyElementMediator::*handler)()) {
        return [this, handler] {
            if (IsBound()) (this->*handler)();
        };
    };
    _disposables += _typedView->TapAssemblyElement.Subscribe(whileBound(&AssemblyElementMediator::OnTap));
    _disposables += _typedView->SelectAssemblyElement.Subscribe(whileBound(&AssemblyElementMediator::OnSelect));
    _disposables += EventsManager::AddListener<ResetGameEvent>(whileBound(&AssemblyElementMediator::OnReset));
}

// _element is set first because both helpers dereference it. Nothing here clears _bindings, so an
// earlier binding has to be ended by Unbind, or its subscriptions would run beside the new ones.
void AssemblyElementMediator::BindElement(AssemblyElement& element) {
    _element = &element;
    BindUpgradeMark();
    BindManager();
    _typedView->SetCameraForCanvas(_data->WorldCamera.Get());
    _registeredElementsCollection.RegisterElements(Node(), element.ManageableID());
}

// Reached from both RemoveListeners and ClearMediatorData, so it may run with nothing bound, and
// an override must bear that.
void AssemblyElementMediator::Unbind() {
    _registeredElementsCollection.UnregisterElements();
    _bindings.Clear();
    _element = nullptr;
}

void AssemblyElementMediator::BindUpgradeMark() {
    // One handler serves the balance, level, amount step and discount, as it works out the answer
    // anew from current values.
    const auto refresh = [this] {
        if (_element)
            _typedView->SetIsUpgradeAvailable(UpgradableExtensions::CanUpgrade(*_element, _data->SoftCurrency.Value()));
    };
    _bindings += _data->SoftCurrency.Subscribe(refresh);
    _bindings += _element->Level().Subscribe(refresh);
    _bindings += _element->UpgradeAmountStep().Subscribe(refresh);
    _bindings += _element->AssemblyDiscountMultiplierChanged().Subscribe(refresh);
}

void AssemblyElementMediator::BindManager() {
    const AssemblyType type = _element->GetAssemblyType();
    const ManagerConfig* config =
        _element->GetManagerConfigCollection().GetManagerConfig(ManagerConfigCollection::MainBonusType(type));
    _typedView->SetManagerObject(ModelOf(config));
    // A given Avatar wins over the manager's portrait. With neither Avatar nor config, the icon is
    // set to the empty sprite.
    if (const auto themed = _typedView.As<LurvanElementView>())
        themed->SetAvatarIcon(_data->Avatar || !config ? _data->Avatar : config->RuntimeLoadedIcon());

    _typedView->SetManagerActive(_element->IsAutomated());
    // The event tells of any element's manager, hence the comparison of ids.
    _bindings += EventsManager::AddListener<NewManagerActiveGameEvent>([this](const NewManagerActiveGameEvent& event) {
        if (_element && event.Manageable->ManageableID() == _element->ManageableID())
            _typedView->SetManagerActive(_element->IsAutomated());
    });

    // Constructing it sets the mark for the present cards. The callback keeps its own copy, as
    // this local ends with the method.
    const InteractableViewCollectionChangedHandler cards(_element, _data->Collection, _typedView, BonusesOf(type));
    _bindings += _data->Collection->CardsCollectionChanged.Subscribe(
        [cards](const ManagerId& id, CollectionChangeType, int) { cards.CardsCollectionChangedHandler(id); });
}

void AssemblyElementMediator::WatchForBottleneck(BigValue (AssemblySite::*carriedPerSecond)() const) {
    _bindings += Observables::Interval(BottleneckCheckSeconds).Subscribe([this, carriedPerSecond] {
        const AssemblySite* site = _data->Site.Get();
        if (!site) return;
        // If the carrier moves 5 a second, the limit is 5 * 20 = 100: lines earning 100 are not
        // yet too much, 101 are.
        const bool tooSlow =
            site->GetTotalLinesIncomePerSecond() > (site->*carriedPerSecond)() * BottleneckIncomeFactor;
        // Until the tutorial has taught the upgrade, the player would not know what to make of it.
        const Ref<TutorialSystem> tutorial = Systems::Find<TutorialSystem>();
        const LocomotionTooltips* allowed = tutorial ? tutorial->GetLocomotionTooltips() : nullptr;
        // Anything that is not a train goes by the crane's permissions.
        const bool isTrain = _element->GetAssemblyType() == AssemblyType::Train;
        const bool badge = allowed && (isTrain ? allowed->CanShowTrainBadge : allowed->CanShowCraneBadge);
        const bool tooltip = allowed && (isTrain ? allowed->CanShowTrainTooltip : allowed->CanShowCraneTooltip);
        // Both signs are set at each check, so they also go out once the carrier catches up.
        UpgradeTooltipsView()->SetUpgradeRequireBadgeState(tooSlow && badge);
        UpgradeTooltipsView()->SetUpgradeRequiredTooltipState(tooSlow && tooltip);
    });
}
