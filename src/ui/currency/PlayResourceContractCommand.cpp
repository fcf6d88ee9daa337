/*
 * Sends a staggered stream of pooled icons towards a counter, all of them sharing one contract.
 * Execute settles on a landing rectangle and a set of sprites, then gives each icon what it needs
 * to fly by itself, so the command need not outlive the call. Where there is no HUD to fly to, the
 * contract is disposed of on the spot and no icon is made.
 */
#include "ui/currency/PlayResourceContractCommand.h"

#include "config/IconsSettings.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Random.h"
#include "framework/pools/ExtensionMethodsPoolManager.h"
#include "framework/systems/Systems.h"
#include "ui/currency/ResourceContractObject.h"
#include "ui/hud/top/TopHudView.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/UIWindowContainer.h"
#include "world/audio/BrintAudioSystem.h"

namespace {

constexpr float SecondsBetweenIcons = 0.06f;

// The icons belong to the settings of the current company, so one resource may look different from
// company to company. A type without an entry gives an empty sprite.
Sprite IconOf(ResourceType type) {
    const auto* entry =
        Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()->Settings()->Icons->GetResourceIconEntry(type);
    return entry ? entry->Icon : Sprite();
}

}  // namespace

PlayResourceContractCommandBase::PlayResourceContractCommandBase(std::shared_ptr<CurrencyContractBase> contract,
                                                                 Rect flowStartRect, ResourceType resourceType,
                                                                 int amount, Rect target)
    : _contract(std::move(contract)),
      _flowStartRect(flowStartRect),
      _resourceType(resourceType),
      _amount(amount),
      _target(target) {}

// _resourceType keeps its default here, so with an all-zero target the icons head for the soft
// currency counter, whatever the sprites show.
PlayResourceContractCommandBase::PlayResourceContractCommandBase(std::shared_ptr<CurrencyContractBase> contract,
                                                                 Rect flowStartRect,
                                                                 std::vector<Sprite> resourceSprites, int amount,
                                                                 Rect target)
    : _contract(std::move(contract)),
      _flowStartRect(flowStartRect),
      _amount(amount),
      _target(target),
      _resourceSprites(std::move(resourceSprites)) {}

void PlayResourceContractCommandBase::Execute() {
    const Ref<CanvasUISystem> ui = Systems::Find<CanvasUISystem>();
    const Ref<ITopHudView> hud =
        ui && !Systems::ApplicationIsQuitting() ? ui->GetWindowInstance<ITopHudView>() : nullptr;
    // Disposing of the contract is what pays it. A HUD is needed even when the caller gave a
    // target.
    if (!hud) return _contract->Dispose();

    const Rect target = _target == Rect() ? hud->GetResourceBounds(_resourceType) : _target;
    const std::vector<Sprite> sprites =
        _resourceSprites.empty() ? std::vector{IconOf(_resourceType)} : _resourceSprites;
    const auto floater = UIWindowContainer::Current().GetPrefab<ResourceContractObject>("CurrencyFloater");
    const Ref<SceneObject> layer = ui->GetLayer(UILayerEnum::Notifications)->LayerTransform();
    // Handed to each icon, so it sounds at every landing and not once for the whole stream.
    const auto chime = [] { Systems::Get<BrintAudioSystem>()->Play("resource_contract"); };
    for (int i = 0; i < _amount; ++i) {
        // Each icon waits one step longer than the one before: of five, the last sets off 4 * 0.06
        // = 0.24 seconds after the first.
        ExtensionMethodsPoolManager::GetPoolObject(floater, layer)
            ->InitObject(_flowStartRect, target, _contract, floater, Random::Pick(sprites),
                         static_cast<float>(i) * SecondsBetweenIcons, chime);
    }
}
