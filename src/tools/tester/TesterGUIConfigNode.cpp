/*
 * Ties the names used in configuration data to the members of the panel's settings, and answers
 * questions from those settings. The DESCRIBE blocks let reflection reach the nested records by
 * name, so changing a string here cuts off data that uses the old one. Some members answer to two
 * names. The functions at the end supply the default colour filters, choose which tools appear and
 * decide whether the panel opens at start.
 */
#include "tools/tester/TesterGUIConfigNode.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/storage/KeyValueStore.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"

namespace Helvanta::TesterGUI {

DESCRIBE(GeneralConfiguration) {
    using C = GeneralConfiguration;
    type.Field("showOnStartup", &C::showOnStartup)
        .Field("disableTesterGUI", &C::disableTesterGUI)
        .Field("rememberStateBetweenSessions", &C::rememberStateBetweenSessions);
}
// CornerSize and cornerSize reach the same member; if data carries both, the one applied last
// stays.
DESCRIBE(LauncherConfiguration) {
    type.Field("sequence", &LauncherConfiguration::sequence)
        .Field("cornerSize", &LauncherConfiguration::cornerSize)
        .Property(
            "CornerSize", [](const LauncherConfiguration& c) { return c.cornerSize; },
            [](LauncherConfiguration& c, float size) { c.cornerSize = size; });
}
DESCRIBE(DisplayConfiguration) {
    using C = DisplayConfiguration;
    type.Field("sortingOrder", &C::sortingOrder)
        .Field("panelSettingsFileName", &C::panelSettingsFileName)
        .Field("uxmlFileName", &C::uxmlFileName)
        .Field("showAutoScrollOnMain", &C::showAutoScrollOnMain);
}
// The member enabled is left out on purpose of storage, so reflection neither reads nor writes it.
// filtrString is a second name for filterString, and its spelling has to stay as it is to match
// data that uses it.
DESCRIBE(ColorFilterConfiguration) {
    type.Field("filterString", &ColorFilterConfiguration::filterString)
        .Field("color", &ColorFilterConfiguration::color)
        .Property(
            "filtrString", [](const ColorFilterConfiguration& c) { return c.filterString; },
            [](ColorFilterConfiguration& c, std::string text) { c.filterString = std::move(text); });
}
// bufferOverhand is a second name for bufferRemoveChunk, so both change the same number.
DESCRIBE(ConsoleConfiguration) {
    using C = ConsoleConfiguration;
    type.Field("showConsole", &C::showConsole)
        .Field("bufferLength", &C::bufferLength)
        .Field("bufferRemoveChunk", &C::bufferRemoveChunk)
        .Property(
            "bufferOverhand", [](const C& c) { return c.bufferRemoveChunk; },
            [](C& c, int chunk) { c.bufferRemoveChunk = chunk; })
        .Field("maxMessageLen", &C::maxMessageLen)
        .Field("colorFilters", &C::colorFilters)
        .Field("predefinedFilters", &C::predefinedFilters);
}
DESCRIBE(Rgba8) { type.Field("r", &Rgba8::r).Field("g", &Rgba8::g).Field("b", &Rgba8::b).Field("a", &Rgba8::a); }
// bgColoralt and bgColorAlt differ just in case and share one member. The counts are taken as they
// come, without a range check; SampleCount() and TextureHeight() raise low ones on reading, so 5
// samples become 16 and a height of 1 becomes 2.
DESCRIBE(FPSCounterSettings) {
    using S = FPSCounterSettings;
    type.Field("captureInTheBackground", &S::captureInTheBackground)
        .Field("sampleCount", &S::sampleCount)
        .Field("textureHeight", &S::textureHeight)
        .Field("plotColor", &S::plotColor)
        .Field("guidesColor", &S::guidesColor)
        .Field("bgColor", &S::bgColor)
        .Field("bgColorAlt", &S::bgColorAlt)
        .Property(
            "bgColoralt", [](const S& s) { return s.bgColorAlt; }, [](S& s, Rgba8 color) { s.bgColorAlt = color; })
        .Field("markerColor", &S::markerColor)
        .Field("initialRectNormalized", &S::initialRectNormalized)
        .Field("fontSize", &S::fontSize)
        .Field("opacity", &S::opacity)
        .Field("textureRefreshInterval", &S::textureRefreshInterval);
}
// Of these, ShouldDisplayFoldout looks at foldoutName and enabled alone; the other two do not
// affect its answer.
DESCRIBE(FoldoutVisibilityPreference) {
    using P = FoldoutVisibilityPreference;
    type.Field("foldoutType", &P::foldoutType)
        .Field("foldoutName", &P::foldoutName)
        .Field("enabled", &P::enabled)
        .Field("enabledByDefault", &P::enabledByDefault);
}
DESCRIBE(FoldoutVisibility) { type.Field("foldoutStatus", &FoldoutVisibility::foldoutStatus); }
// The name display stands for the whole displayConfiguration record: reading it gives a copy, and
// writing it replaces all of the record's fields at once.
DESCRIBE(TesterGUIConfigNode) {
    using N = TesterGUIConfigNode;
    type.Base<ConfigNode>()
        .Field("generalConfiguration", &N::generalConfiguration)
        .Field("launcherConfiguration", &N::launcherConfiguration)
        .Field("displayConfiguration", &N::displayConfiguration)
        .Property(
            "display", [](const N& n) { return n.displayConfiguration; },
            [](N& n, DisplayConfiguration display) { n.displayConfiguration = std::move(display); })
        .Field("console", &N::console)
        .Field("fpsCounterSettings", &N::fpsCounterSettings)
        .Field("enabledStatusConfiguration", &N::enabledStatusConfiguration);
}

// The last value starts each of these filters switched off, although the struct's own default is
// on. The colour parts here run from 0 to 1, unlike those of Rgba8.
std::vector<ColorFilterConfiguration> ConsoleConfiguration::DefaultColorFilters() {
    return {{"ZyvikSelector", {0.2f, 0.7f, 0.2f, 1}, false},
            {"Advertisements", {0.6f, 0.4f, 0.8f, 1}, false},
            {"Engine", {0.8f, 0.2f, 0.7f, 1}, false},
            {"CrossPromotion", {0.6f, 0.4f, 0.4f, 1}, false},
            {"the", {0.6f, 0.7f, 0.4f, 1}, false}};
}

// Names must match exactly. With two entries for one class, the later one has no effect. An entry
// overrides the default both ways: it can show a tool that is off by default, or hide one that is
// on.
bool FoldoutVisibility::ShouldDisplayFoldout(const std::string& className, bool enabledByDefault) const {
    const auto entry = std::ranges::find(foldoutStatus, className, &FoldoutVisibilityPreference::foldoutName);
    return entry != foldoutStatus.end() ? entry->enabled : enabledByDefault;
}

std::shared_ptr<TesterGUIConfigNode> TesterGUIConfigNode::Get() {
    return Core::Config().GetConfigNode<TesterGUIConfigNode>();
}

// The order of the tests sets the priority: with both disableTesterGUI and showOnStartup set, the
// answer is no. With neither set, the panel opens if the stored number is 1 and remembering is
// switched on.
bool TesterGUIConfigNode::ShouldShowOnStart() const {
    if (generalConfiguration.disableTesterGUI) return false;
    if (generalConfiguration.showOnStartup) return true;
    const KeyValueStore& store = Engine::Get<KeyValueStore>();
    // Where no state was ever stored, HasKey settles the answer before GetInt is asked.
    return store.HasKey(VisibilityPrefsKey) && store.GetInt(VisibilityPrefsKey) == 1 &&
           generalConfiguration.rememberStateBetweenSessions;
}

}  // namespace Helvanta::TesterGUI
