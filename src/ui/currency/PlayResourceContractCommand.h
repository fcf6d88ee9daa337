#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "framework/values/CurrencyContract.h"
#include "rewards/ResourceType.h"
#include "ui/window/WindowCommands.h"

// What a flight needs, whatever its contract pays in.
class PlayResourceContractCommandBase : public ICommand {
public:
    // Rectangles are in screen pixels. An all-zero target stands for the resource's counter in the top HUD.
    PlayResourceContractCommandBase(std::shared_ptr<CurrencyContractBase> contract, Rect flowStartRect,
                                    ResourceType resourceType, int amount, Rect target = {});
    // Each icon shows one of the sprites.
    PlayResourceContractCommandBase(std::shared_ptr<CurrencyContractBase> contract, Rect flowStartRect,
                                    std::vector<Sprite> resourceSprites, int amount, Rect target = {});

    void Execute() override;

private:
    std::shared_ptr<CurrencyContractBase> _contract;
    Rect _flowStartRect;
    ResourceType _resourceType = ResourceType::SoftCurrency;
    int _amount;
    Rect _target;
    std::vector<Sprite> _resourceSprites;
};

// Flies `amount` icons to a counter. The first to land pays the contract; without a top HUD it is paid at once.
template <class T>
class PlayResourceContractCommand : public PlayResourceContractCommandBase {
public:
    using PlayResourceContractCommandBase::PlayResourceContractCommandBase;
};
