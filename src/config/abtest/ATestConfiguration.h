#pragma once

#include <string>

#include "config/abtest/AbTestEntry.h"
#include "engine/core/async/Task.h"
#include "save/PrefsKeysEnum.h"

namespace AbTest {

// What one test does to the game: it applies a group, takes it back, and says what it has set. It keeps no state.
class ITestConfiguration {
public:
    virtual ~ITestConfiguration() = default;

    virtual Task<> InitializeTest(AbTestEntry description, int group) = 0;
    virtual std::string GetAnalyticsKey(const std::string& name, int group) const = 0;
    virtual Task<> CleanTest() = 0;
    // Where the hashed group of the test is kept.
    virtual PrefsKeysEnum PrefsSaveKey() const = 0;
    virtual std::string GetCodeLetter(const std::string& name, int group) const = 0;
    // Lower orders are applied first.
    virtual int InitializationOrder() const = 0;
    virtual std::string SetupValidationString() const = 0;
};

class ATestConfiguration : public ITestConfiguration {
public:
    // The name, "_" and the group: lucky_2.
    std::string GetAnalyticsKey(const std::string& name, int group) const override;
    // The name's first letter, then nothing for group 0, A, B, C for 1 to 3 and X for any other.
    std::string GetCodeLetter(const std::string& name, int group) const override;
    int InitializationOrder() const override { return 0; }
    Task<> CleanTest() override { return Task<>::Completed(); }
};

}  // namespace AbTest
