/*
 * Keeps two tests lists apart: the shipped one, availableTestsEditor, and the current one,
 * _availableTestsEntries, which the game reads and changes. The current list is built from the
 * shipped one on first use, and is replaced when a remote list or a tester's preset is loaded.
 * Presets sit in three parallel vectors that are matched by index. The remaining methods serve
 * editing and work on the shipped list, leaving the current one alone.
 */
#include "config/abtest/AbTestSettings.h"

#include "backend/plugins/PluginManagerFacade.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"

namespace AbTest {

DESCRIBE(ABTestPresetData) {
    type.Field("_ABTestPresetJSON", &ABTestPresetData::_ABTestPresetJSON)
        .Field("_abTestPresetNames", &ABTestPresetData::_abTestPresetNames)
        .Field("_abTestPresetActiveString", &ABTestPresetData::_abTestPresetActiveString);
}

DESCRIBE(AbTestSettings) {
    type.Base<ASetting>()
        .Field("Source", &AbTestSettings::Source)
        .Field("availableTestsEditor", &AbTestSettings::availableTestsEditor)
        .Field("currentABTestsPreset", &AbTestSettings::currentABTestsPreset)
        .Field("abPresetData", &AbTestSettings::abPresetData);
}

namespace {

bool InReview() {
    // Find may come back empty when no plugin manager is registered; that counts as not being in
    // review.
    const Ref<PluginManagerFacade> plugins = Systems::Find<PluginManagerFacade>();
    return plugins && plugins->IsInReviewMode();
}

}  // namespace

void ABTestPresetData::setPreset(ABTestPresetName presetName, const std::string& jsonString,
                                 const std::string& activeString) {
    const auto known = std::ranges::find(_abTestPresetNames, presetName);
    if (known != _abTestPresetNames.end()) {
        const auto index = known - _abTestPresetNames.begin();
        if (index < std::ssize(_ABTestPresetJSON)) _ABTestPresetJSON[index] = jsonString;
        if (index < std::ssize(_abTestPresetActiveString)) _abTestPresetActiveString[index] = activeString;
        return;
    }
    _abTestPresetNames.push_back(presetName);
    // The name is already in, so both other lists are brought to one less than the number of names
    // before their value goes in. With three names and one JSON text, the list grows to two with
    // an empty filler, and the new text lands at index 2, beside its name.
    _ABTestPresetJSON.resize(_abTestPresetNames.size() - 1);
    _ABTestPresetJSON.push_back(jsonString);
    _abTestPresetActiveString.resize(_abTestPresetNames.size() - 1);
    _abTestPresetActiveString.push_back(activeString);
}

std::optional<std::string> ABTestPresetData::getPresetJson(ABTestPresetName name) const {
    const auto known = std::ranges::find(_abTestPresetNames, name);
    const auto index = known - _abTestPresetNames.begin();
    // The three vectors are separate reflected fields and may differ in length, so the index is
    // checked against the list that is read, not only against the names.
    if (known == _abTestPresetNames.end() || index >= std::ssize(_ABTestPresetJSON)) return std::nullopt;
    return _ABTestPresetJSON[index];
}

std::optional<std::string> ABTestPresetData::getPresetActiveString(ABTestPresetName name) const {
    const auto known = std::ranges::find(_abTestPresetNames, name);
    const auto index = known - _abTestPresetNames.begin();
    if (known == _abTestPresetNames.end() || index >= std::ssize(_abTestPresetActiveString)) return std::nullopt;
    return _abTestPresetActiveString[index];
}

AbTestSettings& AbTestSettings::Current() { return *GameSettings::GetSetting<AbTestSettings>(); }

TestsList& AbTestSettings::AvailableTestEntries() {
    // Built once and then kept: a later change to availableTestsEditor does not reach a list that
    // already exists. Callers get a reference they can write to, so changes to an entry last until
    // another list is loaded.
    if (!_availableTestsEntries) _availableTestsEntries = ParseTestsList(availableTestsEditor);
    return *_availableTestsEntries;
}

void AbTestSettings::LoadActiveTests(std::string_view activeTestsJson) {
    // Parsing comes before the assignment, so a text that throws leaves the previous list in
    // place. The remote text is parsed even when a preset replaces it below, so a broken one
    // throws in either case.
    _availableTestsEntries = TestsList::Parse(activeTestsJson);
    if (!InReview() || currentABTestsPreset == ABTestPresetName::None) return;
    const std::optional<std::string> preset = abPresetData.getPresetJson(currentABTestsPreset);
    if (!preset) return;
    _availableTestsEntries = TestsList::Parse(*preset);
    BridgeLog::Log("Loaded QA ABTestSettings: \n " + *preset, LogMessageType::AB_TESTS);
}

void AbTestSettings::LoadCurrentCustomSetup() {
    if (!InReview()) return;
    const std::optional<std::string> preset = abPresetData.getPresetJson(currentABTestsPreset);
    if (!preset) return;
    // Emptied first, so that a preset that cannot be parsed leaves no tests instead of the ones
    // from before.
    _availableTestsEntries = TestsList();
    LoadActiveTests(*preset);
}

std::vector<AbTestEntry> AbTestSettings::StripUnusedFields() const {
    // Works on a copy; the shipped list keeps the fields of both sources, and switching Source
    // loses nothing.
    std::vector<AbTestEntry> stripped = availableTestsEditor;
    for (AbTestEntry& entry : stripped) {
        if (isFirebase()) {
            entry.platform.reset();
            entry.groupChances.reset();
        } else if (isWebConfig()) {
            entry.group = 0;
            entry.minimalVersion.clear();
        }
    }
    return stripped;
}

std::string AbTestSettings::AvailableTestsJson() const { return TestsList(StripUnusedFields()).ToJson(); }

void AbTestSettings::StoreCurrentCustomSetup() {
    abPresetData.setPreset(currentABTestsPreset, AvailableTestsJson(), AbTestActiveListKey);
}

void AbTestSettings::LoadActiveTestsEditor(std::string_view json) {
    // Going through TestsList merges types listed twice before they reach the shipped list. A text
    // that throws leaves that list untouched.
    availableTestsEditor = TestsList::Parse(json).Entries();
}

}  // namespace AbTest
