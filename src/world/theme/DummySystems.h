/*
 * Implements the avatar, offer and water interfaces with empty bodies, so that callers get a
 * usable object or a finished task and need no special case.
 */
#pragma once

#include "framework/systems/Systems.h"
#include "world/theme/IAvatarCustomizationSystem.h"
#include "world/theme/IEventSpecialOfferRenderSystem.h"
#include "world/theme/IWaterSystem.h"

// A night club has no player's figure, no rendered offers and no water. These answer whoever asks for them.

class DummyAvatarView : public IAvatarView {
public:
    void SetAvatar(int, const AvatarViewDescription&) override {}
    void ResetAnimation() override {}
};

class DummyAvatarSystem : public GameSystem, public IAvatarCustomizationSystem {
    REFLECTED(DummyAvatarSystem);

    AvatarViewDescription GetAvatarViewDescription() const override { return {}; }
    IAvatarView& Avatar() override { return _avatar; }

private:
    // Held by value, so the reference from Avatar() is good for as long as the system lives.
    DummyAvatarView _avatar;
};

class DummyEventOfferRenderSystem : public GameSystem, public IEventSpecialOfferRenderSystem {
    REFLECTED(DummyEventOfferRenderSystem);

    // Already complete, so whoever awaits it has no work to wait for.
    Task<> PrepareEventOfferRenderForAssemblyCompany(Ref<AssemblyCompany>) override { return Task<>::Completed(); }
};

class DummyWaterSystem : public UpdatedSystem, public IWaterSystem {
    REFLECTED(DummyWaterSystem);

    void UpdateSystem() override {}
};
