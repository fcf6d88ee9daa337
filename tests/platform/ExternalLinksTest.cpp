#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/ExternalLinks.h"
#include "support/EngineFixture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// On a real clock, with a stand-in for the system's opener as the only program on the path.
class ExternalLinksTest : public EngineFixture {
protected:
    ExternalLinksTest() {
        if (const char* path = std::getenv("PATH")) _path = path;
        options.simulatedClock = false;
        Restart();
        std::filesystem::create_directories(Scratch() / "bin");
        setenv("PATH", (Scratch() / "bin").c_str(), 1);
        Listen();
    }
    ~ExternalLinksTest() override { setenv("PATH", _path.c_str(), 1); }

    void Listen() {
        _failures = ExternalLinks::Failed().Subscribe([this](const std::string& url) { failed.push_back(url); });
    }
    // Another game, which listens afresh.
    void Relaunch() {
        _failures.Dispose();
        Restart();
        Listen();
    }

    void Opener(std::string_view body) {
        const std::filesystem::path file = Scratch() / "bin/xdg-open";
        std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    }

    // Frames on the real clock for that long, or until a failure has come.
    void Play(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (failed.empty() && std::chrono::steady_clock::now() < end) {
            RunFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::vector<std::string> failed;

private:
    std::string _path;
    Subscription _failures;
};

TEST_F(ExternalLinksTest, AFailureOfTheOpenerIsHeardOnTheMainThreadAndASuccessIsNot) {
    // As xdg-open does where nothing takes mail links: it starts, and then says that it found nothing.
    Opener(R"(case "$1" in mailto:*) exit 3;; esac)");
    EXPECT_TRUE(ExternalLinks::Open("https://club.example/"));
    Play(0.3);
    EXPECT_TRUE(ExternalLinks::Open("mailto:help@club.example?subject=Hi"));
    EXPECT_THAT(failed, IsEmpty()) << "never within the call";
    Play(10);
    Play(0.3);
    EXPECT_THAT(failed, ElementsAre("mailto:help@club.example?subject=Hi"));
}

TEST_F(ExternalLinksTest, WithoutAnOpenerTheCallFailsAndIsHeardOfLater) {
    EXPECT_FALSE(ExternalLinks::Open("mailto:help@club.example"));
    EXPECT_THAT(failed, IsEmpty());
    Play(1);
    EXPECT_THAT(failed, ElementsAre("mailto:help@club.example"));
    EXPECT_FALSE(ExternalLinks::Open("javascript:alert(1)")) << "no link";
    Play(0.3);
    EXPECT_THAT(failed, ElementsAre("mailto:help@club.example"));
}

// An opener may run as long as the app that it started, past the end of the game.
TEST_F(ExternalLinksTest, AnOpenerThatOutlivesTheGameTellsNobody) {
    Opener("sleep 0.3; exit 4");
    EXPECT_TRUE(ExternalLinks::Open("https://club.example/"));
    Relaunch();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    RunFrames(3);
    EXPECT_THAT(failed, IsEmpty()) << "the next game heard of it";
}

}  // namespace
