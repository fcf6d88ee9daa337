/*
 * Tests the tester's console and frame-rate graph, partly in a launched game and partly on objects
 * built by hand. In the game, lines logged through EngineLog reach the console panel, which can
 * record them to a file, show a file in place of the live feed, filter what it shows and trim what
 * it keeps. The remaining tests set exact inputs on the graph and the line handler, so that
 * pixels, texts and colours can be compared with fixed values.
 */
#include <fstream>

#include "engine/core/HeldMemory.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "sdk/core/Core.h"
#include "support/game/LaunchFixture.h"
#include "tools/tester/TesterGUIConfigNode.h"
#include "tools/tester/TesterGUIService.h"
#include "tools/tester/fps/FpsCounterService.h"
#include "tools/tester/output/ConsoleLineHandler.h"
#include "tools/tester/output/ConsoleListView.h"
#include "tools/tester/output/OutputPanel.h"

using namespace Helvanta::TesterGUI;

namespace {

// Line ends are not part of the results, and a file that cannot be opened gives an empty list.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> Texts(const MessageList& list) {
    std::vector<std::string> texts;
    for (const ConsoleMessage& message : list.list) texts.push_back(message.message);
    return texts;
}

class TesterConsoleTest : public LaunchFixture {
protected:
    TesterConsoleTest() {
        // Set ahead of the launch, so that the game starts with the tester's services that
        // Console() relies on.
        options.tester = true;
        LaunchToReady();
    }

    // Fetched afresh at each call, because a test may quit the game and launch another, whose
    // console is a different object.
    static OutputPanel& Console() { return *Core::GetService<TesterGUIService>()->Console(); }
};

TEST_F(TesterConsoleTest, ARecordingEndsCleanlyAndTheNextLaunchReplaysIt) {
    game->Run("key F12");
    EngineLog::Info("before the recording");
    Console().StartRecordingLog(true);
    // The path is taken while this game still runs, as its console is not available after Quit().
    const std::filesystem::path file = Console().RecordingPath();
    EXPECT_THAT(file.filename().string(),
                testing::MatchesRegex(R"(Log [0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]-[0-9][0-9]-[0-9][0-9]\.log)"));
    // One message with a line break becomes two lines in the file, and the replay counts lines of
    // the file, not messages.
    EngineLog::Info("first line\nsecond line");
    Console().StartRecordingLog(false);
    game->Quit();

    const std::vector<std::string> recorded = Lines(file);
    // This line was logged before the recording began, so the recording also takes in what the
    // console already held.
    EXPECT_THAT(recorded, testing::Contains("before the recording"));
    EXPECT_THAT(recorded, testing::IsSupersetOf({"first line", "second line"}));
    EXPECT_EQ(recorded.back(), "Log closed normally");

    LaunchToReady();
    Console().OpenFile(file);
    EXPECT_FALSE(Console().LiveFeed());
    EXPECT_EQ(Texts(Console().Shown()), recorded);
    // Numbering starts at 1, so the last number equals the number of lines.
    EXPECT_EQ(Console().Shown().list.back().sequenceNumber, static_cast<int>(recorded.size()));
    EngineLog::Info("live, not replayed");
    // A line logged during a replay stays out of the shown list but is not lost: it appears once
    // the live feed is back.
    EXPECT_EQ(Console().Shown().Count(), static_cast<int>(recorded.size()));

    Console().StartLiveFeed();
    EXPECT_THAT(Texts(Console().Shown()), testing::Contains("live, not replayed"));
}

TEST_F(TesterConsoleTest, FiltersNarrowTheListAndTrimmingKeepsTheNewest) {
    game->Run("key F12");
    // Removes the lines of the launch, so that the lists below can be compared in full.
    Console().Clear();
    for (const char* line : {"an error here", "all is well", "Error in caps"}) EngineLog::Info(line);
    Console().SetFilters({"error"}, false);
    EXPECT_THAT(Texts(Console().Shown()), testing::ElementsAre("an error here"));
    // The second argument turns the filter round: lines that match are now hidden.
    Console().SetFilters({"error"}, true);
    EXPECT_THAT(Texts(Console().Shown()), testing::Not(testing::Contains("an error here")));
    Console().lineConfig.caseInsensitive = true;
    Console().SetFilters({"ERROR"}, false);
    EXPECT_THAT(Texts(Console().Shown()), testing::ElementsAre("an error here", "Error in caps"));
    Console().SetFilters({}, false);

    Console().Clear();
    // At 29 lines ClearMost refuses and changes nothing; the 30th line lets it cut the list down
    // to 10.
    for (int i = 0; i < 29; ++i) EngineLog::Info("line");
    EXPECT_FALSE(Console().ClearMost());
    EngineLog::Info("line");
    EXPECT_TRUE(Console().ClearMost());
    EXPECT_EQ(Console().AllMessages().Count(), 10);
}

TEST_F(TesterConsoleTest, TheConsoleTellsWhatItsLinesAndItsFilteredLinesHold) {
    const auto held = [] { return HeldMemory::Holdings().at("tester console"); };
    Console().Clear();
    const std::size_t empty = held();
    // Long enough to outgrow the space inside a string object, so each line takes heap memory. Ten
    // of them hold 4000 bytes, and the upper bound of 4800 leaves 800 for everything around them.
    const std::string line(400, 'a');
    for (int i = 0; i < 10; ++i) EngineLog::Info(line);
    EXPECT_GE(held(), empty + 10 * line.size());
    EXPECT_LT(held(), empty + 12 * line.size());

    Console().SetFilters({"aaa"}, false);
    // Every line passes the filter and is held a second time in the filtered list, so at least
    // 8000 bytes are counted.
    EXPECT_GE(held(), empty + 20 * line.size());
    Console().SetFilters({}, false);
    Console().Clear();
    EXPECT_EQ(held(), empty);
}

TEST_F(TesterConsoleTest, TheFrameRateGraphDrawsItsBarsOverTheGame) {
    Core::GetService<TesterGUIService>()->ShowFPSCounter();
    game->Wait(1);
    FpsCounterService& counter = *Core::GetService<FpsCounterService>();
    ASSERT_TRUE(counter.IsVisible());
    const std::string& stats = counter.Displayer().Stats()[0];
    // Real frame times vary between runs, so only the form of the text is checked.
    EXPECT_THAT(stats, testing::MatchesRegex(R"(Low: [0-9]+ms/[0-9.]+ FPS High: [0-9]+ms/[0-9.]+ FPS)"));
}

TEST(FpsGraphTest, BarsFollowTheFrameTimesAndMarkersCrossTheGraph) {
    // Declared first, so that it outlives the graph and the graph's texture.
    Engine engine;
    FPSCounterSettings settings;
    settings.textureRefreshInterval = 0;
    FrameTimeBuffer samples(settings.SampleCount());
    FpsGraphDisplayer graph(settings, samples);
    EXPECT_EQ(graph.BarHeight(0.0167f), 6);
    EXPECT_EQ(graph.BarHeight(0.11f), 40);
    // A frame this short gets no bar, and the height may even come out negative.
    EXPECT_LE(graph.BarHeight(0.003f), 0);

    samples.Add(0.0167f);
    samples.Add(FpsGraphDisplayer::specialMarkerValue);
    graph.RedrawTexture();
    // A height of 6 fills rows 0 to 5 of the first sample's column, so row 5 is the top of the bar
    // and row 6 lies above it.
    const auto plot = graph.PixelAt(0, 5);
    EXPECT_EQ(plot[1], 255);
    EXPECT_NE(graph.PixelAt(0, 6), plot);
    // The marker fills the second column up to row 38, far above any bar of an ordinary frame.
    EXPECT_EQ(graph.PixelAt(1, 38)[0], 230);
    EXPECT_NE(graph.PixelAt(1, 39)[0], 230);
    // The marker is left out of the figures: lowest and highest both come from the one real
    // sample, 1 / 0.0167 = 59.9 and 16.7 ms rounded to 17.
    EXPECT_EQ(graph.Stats()[0], "Low: 17ms/59.9 FPS High: 17ms/59.9 FPS");
    EXPECT_EQ(FpsGraphDisplayer::FramesPerSecond(1.0f / 60), "60 FPS");
    EXPECT_EQ(FpsGraphDisplayer::Milliseconds(0.0167f), "17ms");
}

TEST(FpsGraphTest, ASampleCountBelowSixteenIsRaisedToIt) {
    Engine engine;
    FPSCounterSettings settings;
    settings.sampleCount = 3;
    settings.textureRefreshInterval = 0;
    FrameTimeBuffer samples(settings.SampleCount());
    FpsGraphDisplayer graph(settings, samples);
    EXPECT_EQ(samples.Capacity(), 16);
    // The texture is as wide as the buffer is long, one column for each sample.
    EXPECT_EQ(graph.GetTexture()->Width(), 16);
    // Drawing must also work while the buffer holds no samples.
    graph.RedrawTexture();
}

TEST(ConsoleLineTest, LinesAreZoomedTrimmedNumberedAndColoured) {
    ConsoleConfiguration settings;
    ConsoleLineHandlerConfiguration config{.settings = &settings};
    // The handler follows the configuration object instead of copying it, so each change below
    // shows in its next answer.
    const ConsoleLineHandler lines(config);
    // One character over the limit of 300 that applies at first; a limit of -1, set further down,
    // turns trimming off.
    ConsoleMessage message(std::string(301, 'x'), "", ConsoleMessageType::Warning);
    message.sequenceNumber = 7;
    EXPECT_EQ(lines.LineText(message), std::string(300, 'x') + " (log trimmed)");
    config.maxMessageLen = -1;
    EXPECT_EQ(lines.LineText(message), std::string(301, 'x'));
    config.lineNumbers = true;
    EXPECT_EQ(lines.LineText(message).substr(0, 3), "7 x");
    config.lineNumbers = false;

    config.useMessageZoom = true;
    // The zoom shows up to 200 characters starting at position 20. Ten characters end before that,
    // so only the brackets and their spaces remain.
    EXPECT_EQ(lines.LineText(ConsoleMessage("0123456789", "", ConsoleMessageType::Log)), "〖   〗");
    std::string numbered;
    for (int i = 0; i < 300; ++i) numbered += static_cast<char>('a' + i % 26);
    // Of the 300 characters, those at positions 20 to 219 are left.
    EXPECT_EQ(lines.LineText(ConsoleMessage(numbered, "", ConsoleMessageType::Log)),
              "〖  " + numbered.substr(20, 200) + " 〗");

    EXPECT_EQ(lines.LineColor(message), (Color{1, 1, 0, 1}));
    config.enableColorFiltering = true;
    // With colour filtering on, the yellow of a warning gives way to a dim grey as long as no
    // filter applies.
    EXPECT_EQ(lines.LineColor(message), (Color{0.7f, 0.7f, 0.7f, 0.7f}));
    // Settings are reached through the pointer in the configuration, so a filter added now takes
    // effect at once.
    settings.colorFilters = {{"", {0, 0, 1, 1}, true}};
    EXPECT_EQ(lines.LineColor(message), (Color{0, 0, 1, 1}));
}

}  // namespace
