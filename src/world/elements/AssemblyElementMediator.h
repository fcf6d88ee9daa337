#pragma once

#include "economy/systems/IAssemblyViewId.h"
#include "engine/core/rx/ReactiveProperty.h"
#include "engine/render/Sprite.h"
#include "framework/values/BigValue.h"
#include "ui/binding/Mediator.h"
#include "ui/registered/RegisteredElementsCollections.h"
#include "world/biome/BiomeCategoryEnum.h"
#include "world/elements/AssemblyInteractableView.h"

class AssemblyCompany;
class AssemblyElement;
class AssemblySite;
class ManagersCollection;

BiomeCategoryEnum BiomeOf(const AssemblySite& site);

// What the mediator of any element is given.
struct AssemblyElementData : MediatorData {
    AssemblyElementData(AssemblyCompany& company, AssemblySite& site);

    Ref<AssemblyCompany> Company;
    Ref<AssemblySite> Site;
    Ref<ManagersCollection> Collection;
    ReadOnlyReactiveProperty<BigValue> SoftCurrency;
    ReadOnlyReactiveProperty<int> ResearchPoints;
    Ref<Camera> WorldCamera;
    // Without one, the manager's portrait is shown.
    Sprite Avatar;
};

// The part of binding a view that is alike for lines, trains and cranes: taps, the upgrade marks and the manager.
class AssemblyElementMediator : public Mediator<AssemblyElementData, AssemblyInteractableView>, public IAssemblyViewId {
public:
    // The empty id while nothing is bound.
    AssemblyElementId AssemblyId() const override;
    Ref<SceneObject> CameraTarget() const override;
    // Empty for a view without such signs.
    Ref<IUpgradeTooltipsView> UpgradeTooltipsView() const { return _typedView.As<IUpgradeTooltipsView>(); }

protected:
    void AddListeners() override;
    void RemoveListeners() override { Unbind(); }
    void ClearMediatorData() override { Unbind(); }

    void BindElement(AssemblyElement& element);
    virtual void Unbind();
    bool IsBound() const { return static_cast<bool>(_element); }

    // None of these is called while nothing is bound.
    virtual void OnTap() = 0;
    virtual void OnSelect() = 0;
    virtual void OnReset() = 0;

    // Warns, every few seconds, while the stages earn far more than that gets through.
    // Every few seconds, whether the stages together earn far more than the carrier moves in the same time.
    void WatchForBottleneck(BigValue (AssemblySite::*carriedPerSecond)() const);

    // Ends with the binding.
    DisposableGroup _bindings;

private:
    void BindUpgradeMark();
    void BindManager();

    Ref<AssemblyElement> _element;
    AssemblyRegisteredElementsCollection _registeredElementsCollection;
};
