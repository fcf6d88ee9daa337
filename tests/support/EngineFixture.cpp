/*
 * Runs an engine in a temporary folder for one test and steps it frame by frame, counting thirty
 * frames to the second. The log listener, set again at each start, gathers error lines in one
 * list, which TakeErrors empties and the destructor expects to find empty. Changes to the
 * environment are recorded as they are made and undone at the end.
 */
#include "support/EngineFixture.h"

#include <cstdlib>
#include <fstream>
#include <ranges>

#include "engine/EngineTypes.h"
#include "engine/core/async/Worker.h"
#include "engine/core/reflection/TypeRegistry.h"

EngineFixture::EngineFixture() {
    std::string pattern = std::filesystem::temp_directory_path() / "lurvan-test-XXXXXX";
    // mkdtemp fills in the X's in place, so it is handed the string's own buffer.
    _scratch = mkdtemp(pattern.data());
    options = {.extraContent = {_scratch / "content"},
               .seed = 1,
               .simulatedClock = true,
               .startTime = StartTime,
               .printedLogLevel = LogLevel::Error};
    Restart();
}

EngineFixture::~EngineFixture() {
    // The engine goes before the check and the removal, as its shutdown may still log errors or
    // use the folder.
    engine.reset();
    EXPECT_THAT(_errors, testing::IsEmpty());
    std::filesystem::remove_all(_scratch);
    // Latest first, so that a variable set twice ends as it was before the first.
    for (auto& [name, before] : std::ranges::reverse_view(_environment))
        before ? setenv(name.c_str(), before->c_str(), 1) : unsetenv(name.c_str());
}

void EngineFixture::SetEnvironment(const std::string& name, const char* value) {
    const char* before = std::getenv(name.c_str());
    // The old value is copied before setenv runs, which may invalidate the pointer that getenv
    // gave.
    _environment.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
    value ? setenv(name.c_str(), value, 1) : unsetenv(name.c_str());
}

void EngineFixture::Restart() {
    engine.reset();
    engine = std::make_unique<Engine>(options);
    _listener = EngineLog::Listen([this](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error && !EngineLog::IsOfflineError(message)) _errors.emplace_back(message);
    });
    RegisterEngineTypes(TypeRegistry::Current());
}

void EngineFixture::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        // As a simulated run of the game does: a worker's result then comes on the same frame on any machine.
        Workers::WaitForAll();
        engine->RunFrame();
    }
}

// Rounds up, so part of a frame runs as a whole one: 0.05 seconds are 1.5 frames and run 2.
void EngineFixture::RunSeconds(double seconds) { RunFrames(static_cast<int>(std::ceil(seconds * 30))); }

bool EngineFixture::RunUntil(const std::function<bool()>& condition, double seconds) {
    // The condition is tested before each frame and once more for the result, so it should bear
    // being called twice in a row. The default of 10 seconds gives at most 300 frames.
    for (int frame = 0; frame < seconds * 30 && !condition(); ++frame) RunFrames();
    return condition();
}

std::vector<std::string> EngineFixture::TakeErrors() { return std::exchange(_errors, {}); }

void EngineFixture::WriteContent(const std::string& path, std::string_view text) {
    const std::filesystem::path file = _scratch / "content" / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}
