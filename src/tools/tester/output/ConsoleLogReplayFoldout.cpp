/*
 * Builds the controls that record the live console to a file and that load saved log files back
 * into it. The buttons call the output panel, which does the actual writing and reading, while a
 * shared set of button references keeps what can be clicked in step with the recording. The file
 * list is read once per fill, so a recording made later appears only when the section is filled
 * again.
 */
#include "tools/tester/output/ConsoleLogReplayFoldout.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "sdk/core/system/ApplicationPaths.h"
#include "tools/tester/TesterGUIService.h"
#include "tools/tester/UIStyles.h"
#include "tools/tester/elements/ElementFactory.h"
#include "tools/tester/elements/Foldout.h"
#include "tools/tester/output/OutputPanel.h"

namespace Helvanta::TesterGUI {

namespace {

std::vector<std::filesystem::path> LogFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // The error code overload doesn't throw: a missing or unreadable folder ends the loop, and the
    // files found so far are returned.
    for (std::filesystem::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_regular_file() && entry->path().extension() == ".log") files.push_back(entry->path());
    }
    std::ranges::sort(files);
    return files;
}

}  // namespace

void ConsoleLogReplayFoldout::FillContent(IElementFactory& factory) {
    if (!factory.Content().GetComponent<Foldout>()) return;
    const Ref<TesterGUIService> service = ElementFactory::Service().As<TesterGUIService>();
    OutputPanel* console = service ? service->Console() : nullptr;
    if (!console) return;

    factory.AddLabel("Record control");
    // Held by a shared pointer because the click handlers outlive this call, and because handlers
    // are created before all the buttons they switch exist.
    struct Buttons {
        Ref<Button> recordAll, record, stop, marker, live;
        void Recording(bool on) const {
            recordAll->SetInteractable(!on);
            record->SetInteractable(!on);
            stop->SetInteractable(on);
            marker->SetInteractable(on);
        }
    };
    const auto buttons = std::make_shared<Buttons>();
    const auto startRecording = [console, buttons](bool previous) {
        buttons->Recording(true);
        // Recording starts before the info line is logged, so a listening console writes that line
        // to the new file too.
        console->StartRecordingLog(previous);
        EngineLog::Info(StartedWritingLog);
    };
    buttons->recordAll = factory.AddButton(RecordAllButtonLabel, [startRecording] { startRecording(true); });
    UIStyles::AddClass(buttons->recordAll->Node(), UIStyles::confirmButton);
    buttons->record = factory.AddButton(RecordButtonLabel, [startRecording] { startRecording(false); });
    UIStyles::AddClass(buttons->record->Node(), UIStyles::confirmButton);
    buttons->stop = factory.AddButton(StopButtonLabel, [console, buttons] {
        console->StopRecordingLog();
        // Stopping also leaves a file that is on view, as the button's label promises.
        console->StartLiveFeed();
        buttons->Recording(false);
    });
    buttons->marker = factory.AddButton(LogMarkerButtonLabel, [] {
        // The marker is an ordinary log message, so it reaches both the console and the recording
        // by the normal path.
        EngineLog::Info(fmt::format("[Manual log marker placed] {}", OutputPanel::LocalTimeText("%d/%m/%Y %H:%M:%S")));
    });
    buttons->live = factory.AddButton("Switch to live console", [console] { console->StartLiveFeed(); });
    UIStyles::AddClass(buttons->live->Node(), UIStyles::cancelButton);

    const std::filesystem::path folder = Engine::Get<ApplicationPaths>().PersistentDataPath();
    const std::vector<std::filesystem::path> files = LogFiles(folder);
    const std::unique_ptr<IElementFactory> list = factory.GetSubFactory("Log files");
    for (const std::filesystem::path& file : files) {
        const std::string name = file.filename().string();
        // The path is captured by value, since the list of files is gone by the time of a click.
        const Ref<Button> button = list->AddButton(name, [console, buttons, file] {
            if (const Ref<ITesterGUIService> status = ElementFactory::Service())
                status->DisplayStatus("Loading " + file.string());
            console->OpenFile(file);
            buttons->live->SetInteractable(true);
        });
        // Names over 20 characters get the smaller font. A full recording's name has 25: "Log ",
        // 17 for the time and 4 for the extension.
        if (const Ref<Text> caption = button->Node().GetComponentInChildren<Text>())
            caption->SetFontSize(name.size() > 20 ? 18 : 22);
    }
    list->AddLabel(fmt::format("Found {} *.log files in {}", files.size(), folder.string()));
    // The list starts open only with fewer than ten files, and is set without notifying so that
    // this doesn't count as a user's change.
    if (const Ref<Foldout> listFoldout = list->Content().GetComponent<Foldout>())
        listFoldout->SetValueWithoutNotify(files.size() < 10);

    buttons->live->SetInteractable(false);
    // The state comes from the console, so refilling the section during a recording still offers
    // the stop and marker buttons.
    buttons->Recording(console->IsRecording());
}

}  // namespace Helvanta::TesterGUI
