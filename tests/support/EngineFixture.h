#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

// A fixture with an engine of its own, on a simulated clock and a fixed seed. An error line that the test did not
// take fails it.
class EngineFixture : public testing::Test {
protected:
    // 2027-01-04 12:00 UTC, a Monday.
    static constexpr double StartTime = 1799064000;

    EngineFixture();
    ~EngineFixture() override;

    // Each frame starts once the workers are done, as in a simulated run of the game.
    void RunFrames(int count = 1);
    void RunSeconds(double seconds);
    // False if it does not hold within the time.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 10);

    // The error lines since the last call, but those of a start without the service (EngineLog::IsOfflineError).
    std::vector<std::string> TakeErrors();
    // Adds a file to the content, over any shipped one.
    void WriteContent(const std::string& path, std::string_view text);
    // A folder that is removed with the fixture.
    const std::filesystem::path& Scratch() const { return _scratch; }

    // Sets an environment variable, or unsets it for null, until the fixture ends, which puts back what it was.
    void SetEnvironment(const std::string& name, const char* value);

    // Destroys the engine and starts another with `options`. Only the engine's own types are registered in it.
    void Restart();

    EngineOptions options;
    std::unique_ptr<Engine> engine;

private:
    std::filesystem::path _scratch;
    std::vector<std::string> _errors;
    Subscription _listener;
    std::vector<std::pair<std::string, std::optional<std::string>>> _environment;
};
