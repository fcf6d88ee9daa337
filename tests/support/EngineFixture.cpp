#include "support/EngineFixture.h"

#include <cstdlib>
#include <fstream>

#include "engine/EngineTypes.h"
#include "engine/core/async/Worker.h"
#include "engine/core/reflection/TypeRegistry.h"

EngineFixture::EngineFixture() {
    std::string pattern = std::filesystem::temp_directory_path() / "lurvan-test-XXXXXX";
    _scratch = mkdtemp(pattern.data());
    options = {.extraContent = {_scratch / "content"},
               .seed = 1,
               .simulatedClock = true,
               .startTime = StartTime,
               .printedLogLevel = LogLevel::Error};
    Restart();
}

EngineFixture::~EngineFixture() {
    engine.reset();
    EXPECT_THAT(_errors, testing::IsEmpty());
    std::filesystem::remove_all(_scratch);
}

void EngineFixture::Restart() {
    engine.reset();
    engine = std::make_unique<Engine>(options);
    _listener = EngineLog::Listen([this](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) _errors.emplace_back(message);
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

void EngineFixture::RunSeconds(double seconds) { RunFrames(static_cast<int>(std::ceil(seconds * 30))); }

bool EngineFixture::RunUntil(const std::function<bool()>& condition, double seconds) {
    for (int frame = 0; frame < seconds * 30 && !condition(); ++frame) RunFrames();
    return condition();
}

std::vector<std::string> EngineFixture::TakeErrors() { return std::exchange(_errors, {}); }

void EngineFixture::WriteContent(const std::string& path, std::string_view text) {
    const std::filesystem::path file = _scratch / "content" / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}
