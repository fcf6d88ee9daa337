/*
 * Defines how an element is named and which states it can be in. An id joins a kind with a free
 * detail text, and both make up its full name. The kind's part of that name comes from the enum's
 * description, so the enumerators' spelling matters at run time. Equality looks at the two fields,
 * while ordering goes by the full name.
 */
#pragma once

#include <compare>
#include <string>

#include "engine/core/reflection/Enum.h"

// An element reads only Interactive or NonVisible off its object; NonInteractive has to be set
// through SetState. When forced, NonInteractive keeps the object active and blocks its widgets,
// while NonVisible switches the object off.
enum class RegisteredElementState { Interactive, NonInteractive, NonVisible };
DESCRIBE_ENUM(RegisteredElementState, Interactive, NonInteractive, NonVisible);

// An enumerator without a number follows on from the one before. Adding one inside a run therefore
// renumbers the rest of that run, and the language accepts it silently if the run grows into the
// next fixed number.
enum class RegisteredElementType {
    Undefined,
    StoreButton,
    InventoryButton,
    AdBoostButton,
    EventButton,
    OverviewButton,
    RankScreenButton,
    AssemblyLevelButton,
    AssemblyUnlockSoftButton,
    AssemblyLockedElements,
    UpgradeMultiplierButton,
    UpgradeButton,
    CloseButton,
    ObjectiveButton,
    Drone,
    TopHudAddCurrencySoft,
    TopHudAddCurrencyResearch,
    TopHudAddCurrencyHard,
    TopHudRankUp,
    TopHudProfile,
    TopHudTimeWarps,
    BottomHudStoreButton,
    BottomHudBoostAdButton,
    BottomHudEventButton,
    BottomHudManagersButton,
    BottomHudMissionsButton,
    BottomHudRewardsButton,
    // Has the value 27. The spelling is part of the full name, so any text that names this kind
    // must use it as it stands.
    ButtomHudFreeGiftsButton,
    // Skips 28, so only one more kind fits before this one without sharing a number.
    DroneEvent = 29,
    RankWindowRankUp,
    TopHudSpecialOfferIcon = 40,
    TopHudReferrals,
    TopHudWheelOfFortune,
    AssemblyWindowProgressBar = 51,
    AssemblyWindowCloseButton,
    AssemblyWindowManagerProgressInfo,
    AssemblyWindowManagerBonusInfo,
    EventInfoWindowStartEventButton = 60,
    EventInfoWindowClaimRewardButton,
    ClaimRewardWindowClose,
    ClaimRewardWindowClaim,
    SkipObjectiveButton,
    ManagersWindowUpgradeButton = 70,
    ManagersWindowDetailsButton,
    ManagersWindowCloseButton,
    ManagersWindowSortButton,
    ManagersWindowScroll,
    ManagerDetailsUpgradeButton = 80,
    ManagerDetailsCloseButton,
    ManagerDetailsUpgradeInfo1,
    ManagerDetailsUpgradeInfo2,
    // This run takes 91 to 97, which leaves 98 to 100 free before ObjectivePanel.
    StoreWindowFreeBox = 91,
    StoreWindowClose,
    StoreWindowItem,
    StoreWindowManagerForAd,
    StoreWindowSupremePass,
    StoreWindowScrollView,
    StoreWindowItemInfo,
    ObjectivePanel = 101,
    BottomHudPanelFactories,
    BottomHudPanelMenu,
    AssemblyManagerPanel,
    AssemblyManagerUpgradePanel,
    TopHudCurrencySoft = 151,
    TopHudCurrencyResearch,
    TopHudCurrencyHard,
    AssemblyLineDispatcher = 201,
    AssemblyLineWorker,
    AssemblyLineBanner,
    AssemblyVault = 210,
    AssemblyManagerDispatcher,
    IslandAssemblySlot = 251,
    WheelOfFortuneFreeSpinButton = 300,
    ChestSceneOverlay = 350,
    // Some kinds contain an underscore themselves, so a full name cannot be cut at its first
    // underscore to get the kind back.
    AssemblyWindowCloseButton_A = 9001,
    AssemblyWindowCloseButton_B,
    AssemblyWindowCloseButton_C,
    AssemblyWindowLineBoostButton,
};
// A new kind has to be added here as well as above, since full names are built from what is
// described.
DESCRIBE_ENUM(RegisteredElementType, Undefined, StoreButton, InventoryButton, AdBoostButton, EventButton,
              OverviewButton, RankScreenButton, AssemblyLevelButton, AssemblyUnlockSoftButton, AssemblyLockedElements,
              UpgradeMultiplierButton, UpgradeButton, CloseButton, ObjectiveButton, Drone, TopHudAddCurrencySoft,
              TopHudAddCurrencyResearch, TopHudAddCurrencyHard, TopHudRankUp, TopHudProfile, TopHudTimeWarps,
              BottomHudStoreButton, BottomHudBoostAdButton, BottomHudEventButton, BottomHudManagersButton,
              BottomHudMissionsButton, BottomHudRewardsButton, ButtomHudFreeGiftsButton, DroneEvent, RankWindowRankUp,
              TopHudSpecialOfferIcon, TopHudReferrals, TopHudWheelOfFortune, AssemblyWindowProgressBar,
              AssemblyWindowCloseButton, AssemblyWindowManagerProgressInfo, AssemblyWindowManagerBonusInfo,
              EventInfoWindowStartEventButton, EventInfoWindowClaimRewardButton, ClaimRewardWindowClose,
              ClaimRewardWindowClaim, SkipObjectiveButton, ManagersWindowUpgradeButton, ManagersWindowDetailsButton,
              ManagersWindowCloseButton, ManagersWindowSortButton, ManagersWindowScroll, ManagerDetailsUpgradeButton,
              ManagerDetailsCloseButton, ManagerDetailsUpgradeInfo1, ManagerDetailsUpgradeInfo2, StoreWindowFreeBox,
              StoreWindowClose, StoreWindowItem, StoreWindowManagerForAd, StoreWindowSupremePass, StoreWindowScrollView,
              StoreWindowItemInfo, ObjectivePanel, BottomHudPanelFactories, BottomHudPanelMenu, AssemblyManagerPanel,
              AssemblyManagerUpgradePanel, TopHudCurrencySoft, TopHudCurrencyResearch, TopHudCurrencyHard,
              AssemblyLineDispatcher, AssemblyLineWorker, AssemblyLineBanner, AssemblyVault, AssemblyManagerDispatcher,
              IslandAssemblySlot, WheelOfFortuneFreeSpinButton, ChestSceneOverlay, AssemblyWindowCloseButton_A,
              AssemblyWindowCloseButton_B, AssemblyWindowCloseButton_C, AssemblyWindowLineBoostButton);

// What the tutorial calls a button, a panel or a thing in the world: its kind, and which one of that kind.
struct RegisteredElementId {
    RegisteredElementId() = default;
    // Not explicit, so a bare kind can stand where an id is wanted. Its detail is then empty and
    // its full name ends in the underscore, as in "CloseButton_".
    RegisteredElementId(RegisteredElementType type, std::string detail = {})
        : ElementType(type), ElementIdDetail(std::move(detail)) {}

    // "ObjectiveButton_prestige_1_earn_small". Ids are ordered by it.
    std::string ElementIdFullName() const { return std::string(Enum::Name(ElementType)) + '_' + ElementIdDetail; }
    // Compares kind and detail directly, without building any names.
    bool operator==(const RegisteredElementId&) const = default;
    // Alphabetical, not by number: AdBoostButton (3) comes before StoreButton (1), and detail "10"
    // before "2". Each comparison builds both names.
    std::strong_ordering operator<=>(const RegisteredElementId& other) const {
        return ElementIdFullName() <=> other.ElementIdFullName();
    }

    RegisteredElementType ElementType = RegisteredElementType::Undefined;
    // Free text that tells elements of one kind apart; the assembly collections put the text of an
    // AssemblyElementId here.
    std::string ElementIdDetail;
};
