/*
 * Declares the handlers of the A/B tests, which share the contract of ATestConfiguration.
 * WebConfigAbTestSystem finds or draws the player's group, then awaits InitializeTest with the
 * test's entry and that group, or runs CleanTest to take the effect back. PrefsSaveKey names a
 * different key in each class, so no two tests share a saved value. Groups count from 0, but a
 * test without weights yields -1, so an InitializeTest has to cope with a group that matches none
 * of its cases.
 */
#pragma once

#include <memory>
#include <vector>

#include "config/abtest/ATestConfiguration.h"
#include "engine/core/Object.h"

// Forward declarations are enough here, because this header names the two types only inside Ref
// and shared_ptr.
class AssemblyCompany;
class IInApp;

// One class per test type: how its group changes the game. Each changes settings of the whole run and saves nothing.
namespace AbTest {

// A flag as the validation texts show it.
std::string Word(bool value);

class RewardClaimInterstitialTestConfiguration final : public ATestConfiguration {
public:
    // Static and given the group as an argument, so the rank can be asked for without a
    // configuration object at hand.
    static int GetFirstRankToShowInterstitials(int group);
    // The entry comes by value: a task that suspends keeps its own copy and does not depend on the
    // caller's entry staying alive.
    Task<> InitializeTest(AbTestEntry description, int group) override;
    // The web config system awaits this task at the start, but after a rank up it launches the
    // task and moves on. Code behind that launch cannot count on the cleaning being finished.
    Task<> CleanTest() override;
    PrefsKeysEnum PrefsSaveKey() const override { return PrefsKeysEnum::AbTestRewardClaimInterstitial; }
    std::string SetupValidationString() const override;
};

class BoosterButtonTestConfiguration final : public ATestConfiguration {
public:
    Task<> InitializeTest(AbTestEntry description, int group) override;
    Task<> CleanTest() override;
    PrefsKeysEnum PrefsSaveKey() const override { return PrefsKeysEnum::AbTestBottomHudBoosterButton; }
    std::string SetupValidationString() const override;
};

// The list holds shared pointers, so the items in it live at least as long as a caller keeps the
// list.
class InAppPricesTestConfiguration final : public ATestConfiguration {
public:
    // Every company's in-app items, then its subscriptions, each once.
    static std::vector<std::shared_ptr<IInApp>> GetAllInApps();
    Task<> InitializeTest(AbTestEntry description, int group) override;
    Task<> CleanTest() override;
    PrefsKeysEnum PrefsSaveKey() const override { return PrefsKeysEnum::AbTestInAppPrice; }
    std::string SetupValidationString() const override;
};

// Comes last, so that what the test of interstitials sets is already there.
class RewardedInterstitialTestConfiguration final : public ATestConfiguration {
public:
    // This class does not override CleanTest, so taking the test back runs the one inherited from
    // ATestConfiguration.
    Task<> InitializeTest(AbTestEntry description, int group) override;
    // Overridden only here and in RemoteConfigTestConfiguration; the other classes report under
    // the inherited key.
    std::string GetAnalyticsKey(const std::string& name, int group) const override;
    // The largest 32-bit int, so no order value can be higher. A second class returning the same
    // number would tie with this one, and "last" would no longer be certain.
    int InitializationOrder() const override { return 2147483647; }
    PrefsKeysEnum PrefsSaveKey() const override { return PrefsKeysEnum::AbTestRewardedInterstitial; }
    std::string SetupValidationString() const override;
};

class ThreeSubscriptionsWindowTestConfiguration final : public ATestConfiguration {
public:
    Task<> InitializeTest(AbTestEntry description, int group) override;
    Task<> CleanTest() override;
    PrefsKeysEnum PrefsSaveKey() const override { return PrefsKeysEnum::AbTestThreeSubscriptionsWindow; }
    std::string SetupValidationString() const override;
};

class LiveOpsTestConfiguration final : public ATestConfiguration {
public:
    Task<> InitializeTest(AbTestEntry description, int group) override;
    Task<> CleanTest() override;
    PrefsKeysEnum PrefsSaveKey() const override { return PrefsKeysEnum::LiveOpsABTest; }
    std::string SetupValidationString() const override;
};

// Its groups change nothing; taking it back switches interstitials off.
class AllowInterstitialsAdTestConfiguration final : public ATestConfiguration {
public:
    // Hands back a finished task, so the caller's co_await goes on without waiting for any work.
    Task<> InitializeTest(AbTestEntry, int) override { return Task<>::Completed(); }
    // Under the CleanTest policy this also runs for a player who never had a group, so it cannot
    // rely on an earlier InitializeTest.
    Task<> CleanTest() override;
    PrefsKeysEnum PrefsSaveKey() const override { return PrefsKeysEnum::ABTestAllowInterstitialAds; }
    std::string SetupValidationString() const override;
};

class VipOfferVersionTestConfiguration final : public ATestConfiguration {
public:
    Task<> InitializeTest(AbTestEntry description, int group) override;
    Task<> CleanTest() override;
    PrefsKeysEnum PrefsSaveKey() const override { return PrefsKeysEnum::AbTestVipOfferVersion; }
    std::string SetupValidationString() const override;
};

class SeasonPassOfferVersionTestConfiguration final : public ATestConfiguration {
public:
    Task<> InitializeTest(AbTestEntry description, int group) override;
    Task<> CleanTest() override;
    PrefsKeysEnum PrefsSaveKey() const override { return PrefsKeysEnum::AbTestSeasonPassOfferVersion; }
    std::string SetupValidationString() const override;
};

class ProductionBoostTestConfiguration final : public ATestConfiguration {
public:
    Task<> InitializeTest(AbTestEntry description, int group) override;
    Task<> CleanTest() override;
    PrefsKeysEnum PrefsSaveKey() const override { return PrefsKeysEnum::AbTestProductionBoostVersion; }
    std::string SetupValidationString() const override;
};

class LineBoostTestConfiguration final : public ATestConfiguration {
public:
    Task<> InitializeTest(AbTestEntry description, int group) override;
    Task<> CleanTest() override;
    PrefsKeysEnum PrefsSaveKey() const override { return PrefsKeysEnum::AbTestLineBoostVersion; }
    std::string SetupValidationString() const override;
};

// A test of a company's balance: group 0 and 1 read the balance of test group A and B. No test type selects it.
class RemoteConfigTestConfiguration final : public ATestConfiguration {
public:
    // There is no default constructor: each instance is bound to one company for good, and testing
    // another company's balance takes another instance.
    explicit RemoteConfigTestConfiguration(Ref<AssemblyCompany> company) : _company(std::move(company)) {}
    Task<> InitializeTest(AbTestEntry description, int group) override;
    Task<> CleanTest() override;
    std::string GetAnalyticsKey(const std::string& name, int group) const override;
    PrefsKeysEnum PrefsSaveKey() const override { return PrefsKeysEnum::AbTestRemoteConfigType; }
    std::string SetupValidationString() const override { return {}; }

private:
    Ref<AssemblyCompany> _company;
};

}  // namespace AbTest

// This class and the next stand outside namespace AbTest, which is why the base and the entry type
// are written with their full names.
class GadsmeTestConfiguration final : public AbTest::ATestConfiguration {
public:
    Task<> InitializeTest(AbTest::AbTestEntry description, int group) override;
    Task<> CleanTest() override;
    PrefsKeysEnum PrefsSaveKey() const override { return PrefsKeysEnum::AbTestGadsmeAds; }
    std::string SetupValidationString() const override;
};

// Chooses the wheel of fortune's mode: the whole wheel for group 2, the plain wheel for group 1, none otherwise.
class LuckyWheelTestConfiguration final : public AbTest::ATestConfiguration {
public:
    // Groups 0 and -1 both land in the "none otherwise" case.
    Task<> InitializeTest(AbTest::AbTestEntry description, int group) override;
    Task<> CleanTest() override;
    PrefsKeysEnum PrefsSaveKey() const override { return PrefsKeysEnum::LuckyWheelABTest; }
    std::string SetupValidationString() const override;
};
