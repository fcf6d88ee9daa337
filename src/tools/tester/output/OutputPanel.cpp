/*
 * Captures the game's log, filters it, and shows either the live messages or those of an opened
 * file. HandleLog only stores a message and raises flags; OnUpdate later does the scrolling and
 * redrawing, once per update and only while visible. There are two pairs of lists, live and file,
 * each with a full and a filtered one, and ShowCurrent picks the one that the list view and the
 * line handler read. Setup connects the panel to the log, the update loop and the window's
 * visibility, and Teardown drops those connections.
 */
#include "tools/tester/output/OutputPanel.h"

#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/HeldMemory.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/LinearLayout.h"
#include "sdk/core/Core.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/core/system/ApplicationPaths.h"
#include "tools/tester/TesterGUIConfigNode.h"
#include "tools/tester/TesterGUIDocumentHandler.h"
#include "tools/tester/UIStyles.h"
#include "tools/tester/elements/ElementFactory.h"
#include "tools/tester/elements/Foldout.h"
#include "tools/tester/output/ConsoleFoldout.h"
#include "tools/tester/output/ConsoleListView.h"

namespace Helvanta::TesterGUI {

namespace {

// Where a fresh panel starts; a new one replaces it.
struct LiveMessages {
    MessageList* list = nullptr;
};

void Stretch(RectTransform& rect) {
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
}

}  // namespace

std::string OutputPanel::LocalTimeText(const char* format) {
    const auto now = static_cast<std::time_t>(Time::UnixTime());
    std::tm local{};
    localtime_r(&now, &local);
    // The formatted text must fit in 64 characters with its terminator; the day and time format of
    // the log marker needs 20.
    char text[64];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

OutputPanel::OutputPanel(IElementFactory& factory) : _factory(&factory) {
    const std::shared_ptr<TesterGUIConfigNode> node = TesterGUIConfigNode::Get();
    // Static, so that the pointer kept in lineConfig stays valid after the constructor returns
    // when there is no configuration node.
    static thread_local ConsoleConfiguration fallback;
    ConsoleConfiguration& console = node ? node->console : fallback;
    lineConfig.settings = &console;
    lineConfig.maxMessageLen = console.maxMessageLen;
    // Holding the node keeps the console configuration that lineConfig points to alive as long as
    // the panel.
    _configNode = node;
    _lineHandler = std::make_unique<ConsoleLineHandler>(lineConfig);
    _allMessages = std::make_unique<MessageList>(console.bufferLength, console.bufferRemoveChunk);
    _filteredMessages = std::make_unique<MessageList>(console.bufferLength, console.bufferRemoveChunk);
    // Zero capacity means unbounded: a file is shown whole, whereas the live lists are limited by
    // the configuration.
    _fileMessages = std::make_unique<MessageList>(0, 0);
    _filteredFileMessages = std::make_unique<MessageList>(0, 0);
    Engine::Get<LiveMessages>().list = _allMessages.get();
    // The live lines are kept by their number, so they weigh more as long lines push short ones out.
    _heldReport = HeldMemory::Report("tester console",
                                     [this] { return _allMessages->HeapBytes() + _filteredMessages->HeapBytes(); });

    _content = SceneObject::Create("Console");
    Stretch(*_content->AddComponent<RectTransform>());
    BuildTopBar();

    const Ref<SceneObject> list = SceneObject::Create("Lines", _content);
    RectTransform& rect = *list->AddComponent<RectTransform>();
    Stretch(rect);
    // Leaves 44 units at the top for the bar, which is 40 high.
    rect.SetOffsetMax({0, -44});
    list->AddComponent<Image>()->SetColor({0, 0, 0, 0.25f});
    list->GetComponent<Image>()->SetRaycastTarget(true);
    _listView = list->AddComponent<ConsoleListView>();
    UIStyles::AddClass(*list, UIStyles::outputPanel);
    SetListView(*_allMessages);
}

OutputPanel::~OutputPanel() {
    EndLife();
    if (_content) _content->Destroy();
}

void OutputPanel::BuildTopBar() {
    const Ref<SceneObject> bar = SceneObject::Create("TopBar", _content);
    RectTransform& rect = *bar->AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 40});
    ElementFactory factory(*bar);
    // Places an element by the distance of its right edge from the bar's right edge. Clear covers
    // 8 to 118 and More 128 to 238, so a wider button means moving those to its left.
    const auto place = [](SceneObject& element, float right, float width) {
        RectTransform& placed = *element.GetComponent<RectTransform>();
        placed.SetAnchorMin({1, 0.5f});
        placed.SetAnchorMax({1, 0.5f});
        placed.SetPivot({1, 0.5f});
        placed.SetSizeDelta({width, 40});
        placed.SetAnchoredPosition({-right, 0});
    };
    if (_configNode && _configNode->displayConfiguration.showAutoScrollOnMain) {
        const Ref<Toggle> autoScroll = factory.GetToggle("Auto Scroll", [this](bool on) { _autoScroll = on; }, true);
        autoScroll->Node().SetParent(bar);
        place(autoScroll->Node(), 250, 220);
    }
    const Ref<Button> more = factory.GetButton("More", [this] {
        try {
            // The settings foldout exists only while the panel shows it, so both the section and
            // its element may be missing.
            if (!_consoleFoldout) return;
            const Ref<Foldout> foldout = _consoleFoldout->FoldoutElement();
            if (foldout) foldout->SetValue(!foldout->Value());
            _listView->ScrollToItem(1);
        } catch (const std::exception& error) {
            EngineLog::Error(std::string("[ TesterGUI:GetConsoleTop] Exception ") + error.what());
        }
    });
    more->Node().SetParent(bar);
    UIStyles::AddClass(more->Node(), UIStyles::valueCopyClass);
    place(more->Node(), 128, 110);
    const Ref<Button> clear = factory.GetButton("Clear", [this] { Clear(); });
    clear->Node().SetParent(bar);
    UIStyles::AddClass(clear->Node(), UIStyles::valueCopyClass);
    place(clear->Node(), 8, 110);
}

void OutputPanel::Setup() {
    const bool disabled = _configNode && _configNode->generalConfiguration.disableTesterGUI;
    if (!disabled) {
        // With the tester disabled neither hook is made, so no log line is captured and no redraw
        // is driven from here.
        _hooks += EngineLog::Listen([this](LogLevel level, std::string_view message) {
            HandleLog(std::string(message), "", ConsoleMessage::TypeOf(level));
        });
        if (const Ref<IUpdateHostService> host = Core::GetService<IUpdateHostService>())
            _hooks += host->Update.Subscribe([this] { OnUpdate(); });
    }
    // The panel is made before the tester window first shows, and mostly lives hidden: while it is, a log line
    // costs a frame nothing but the line's capture.
    if (const Ref<ITesterGUIService> service = ElementFactory::Service()) {
        _isVisible = service->IsVisible();
        _hooks += service->OnVisibilityChanged.Subscribe([this](bool visible) { OnVisibilityChanged(visible); });
    }
}

void OutputPanel::Teardown() { _hooks.Clear(); }

// Without a container the panel counts as visible. OnUpdate goes by the _isVisible flag instead,
// which follows the tester window.
bool OutputPanel::IsVisible() const { return !_container || _container->ActiveSelf(); }

void OutputPanel::SetIsVisible(bool visible) {
    _isVisible = visible;
    if (_container) _container->SetActive(visible);
}

void OutputPanel::HandleLog(const std::string& message, const std::string& stackTrace, ConsoleMessageType type) {
    ConsoleMessage captured(message, stackTrace, type);
    // The number is given before filtering, so a line keeps it in both lists: if only the third
    // message matches, the filtered list shows it as 3.
    captured.sequenceNumber = ++_messageSequenceNumber;
    // The filtered list must get its copy first, as the next line moves the message away.
    if (_filtersEnabled && _filter.ShouldDisplayMessage(captured)) _filteredMessages->Add(captured);
    _allMessages->Add(std::move(captured));
    // While a file is on view new lines are still stored, but the screen doesn't change, so no
    // redraw is asked for.
    if (_liveFeed) _refreshRequested = true;
    if (_autoScroll) _scrollNeeded = true;
    // The file gets the bare message without its number. std::endl flushes each line, so what was
    // logged before a crash has already left the stream's buffer.
    if (_logWriter && *_logWriter) *_logWriter << message << std::endl;
}

void OutputPanel::OnUpdate() {
    // Returning before the flags are cleared keeps a pending redraw until the panel is shown.
    if (!_isVisible) return;
    // Requiring a pending refresh keeps live messages from scrolling a file that is being read.
    if (_scrollNeeded && _autoScroll && _refreshRequested) _listView->ScrollToItem(_shown->Count() - 1);
    _scrollNeeded = false;
    // The flag is cleared before the redraw, so a message logged while lines are being bound asks
    // for another redraw instead of being lost.
    if (std::exchange(_refreshRequested, false)) RefreshItems();
}

void OutputPanel::RefreshItems() {
    // The count must be set first, since the list view binds items only up to the count it holds.
    _listView->SetItemCount(_shown->Count());
    _listView->RefreshItems();
}

void OutputPanel::SetListView(const MessageList& list) {
    _shown = &list;
    // The buffer must be switched before SetItems, which binds lines at once and would otherwise
    // read the previous list.
    _lineHandler->SetBuffer(&list);
    _listView->SetItems(list.Count(), [this](Text& line, int index) { _lineHandler->BindItem(line, index); });
    _refreshRequested = true;
}

void OutputPanel::ShowCurrent() {
    if (_liveFeed) return SetListView(_filtersEnabled ? *_filteredMessages : *_allMessages);
    SetListView(_filtersEnabled ? *_filteredFileMessages : *_fileMessages);
}

void OutputPanel::DisplayStatus(const std::string& text) const {
    if (const Ref<ITesterGUIService> service = ElementFactory::Service()) service->DisplayStatus(text);
}

void OutputPanel::Clear() {
    // Only the live lists are emptied. An opened file stays, and the numbering carries on from the
    // last message.
    _allMessages->Clear();
    _filteredMessages->Clear();
    _refreshRequested = true;
}

bool OutputPanel::ClearMost() {
    const int count = _allMessages->Count();
    if (count < 30) return false;
    auto& messages = _allMessages->list;
    // Drops the oldest two thirds, rounded down: of 30 messages 20 go and the newest 10 stay.
    // Shorter lists are left alone and the caller gets false.
    messages.erase(messages.begin(), messages.begin() + count * 2 / 3);
    _refreshRequested = true;
    return true;
}

void OutputPanel::SetFilters(std::vector<std::string> filters, bool inverted) {
    if (lineConfig.caseInsensitive) {
        std::erase_if(filters, [](const std::string& filter) { return filter.empty(); });
        // The filter lowers only the message text when it ignores case, so the strings have to be
        // lowered here to match.
        for (std::string& filter : filters) filter = ToLower(filter);
    }
    // Read before the strings are moved away, because the moved-from vector can't be relied on to
    // tell.
    const bool any = !filters.empty();
    _filter.SetFilters(std::move(filters), inverted);
    SetFilterEnabled(any);
}

void OutputPanel::SetFilterEnabled(bool enabled) {
    _filtersEnabled = enabled;
    // Has to be set before the rebuild below, which already matches messages by it.
    _filter.ignoreCase = lineConfig.caseInsensitive;
    if (!enabled) {
        DisplayStatus("Filters disabled. ");
        return ShowCurrent();
    }
    MessageList& target = _liveFeed ? *_filteredMessages : *_filteredFileMessages;
    const MessageList& source = _liveFeed ? *_allMessages : *_fileMessages;
    // HandleLog adds nothing to the filtered list while filters are off, and older entries may
    // come from other strings, so the list is rebuilt from the full one.
    target.Clear();
    for (const ConsoleMessage& message : source.list) {
        if (_filter.ShouldDisplayMessage(message)) target.Add(message);
    }
    ShowCurrent();
    std::string joined;
    for (const std::string& filter : _filter.filterStrings) joined += (joined.empty() ? "" : ", ") + filter;
    DisplayStatus(fmt::format("Filtered {} vs {} ({})", _filteredMessages->Count(), _allMessages->Count(), joined));
}

void OutputPanel::SetFrameVisible(bool visible) {
    // The list's frame shows while a filter is on.
    const Ref<Image> image = _listView->Node().GetComponent<Image>();
    image->GetShape().outline = visible ? 2.0f : 0.0f;
    image->GetShape().outlineColor = {7, 0, 0, 7};
    // The list's top edge moves down by the 2 units of the outline, so that the frame doesn't run
    // into the bar.
    _listView->GetRectTransform().SetOffsetMax({0, visible ? -46.0f : -44.0f});
}

// Recording and replay

void OutputPanel::StartLiveFeed() {
    // Messages that arrived while a file was open are already in the live lists, so switching back
    // shows them without any catching up.
    _liveFeed = true;
    ShowCurrent();
    DisplayStatus("Live feed started");
}

void OutputPanel::StartRecordingLog(bool previous) {
    // One recording runs at a time; a second request leaves the current file untouched.
    if (_logWriter) return DisplayStatus("Already in record");
    // The prefix tells a recording that includes earlier messages from one that starts now. Dashes
    // in the time keep the name valid on file systems that forbid colons.
    const std::string name = (previous ? "Log " : "Partial ") + LocalTimeText("%y-%m-%d %H-%M-%S") + ".log";
    _recordingPath = Engine::Get<ApplicationPaths>().PersistentDataPath() / name;
    _logWriter = std::make_unique<std::ofstream>(_recordingPath, std::ios::trunc);
    // Quitting the application ends the recording through Finish, which adds a closing line.
    _finishHook = TesterGUIDocumentHandler::Instance()->OnApplicationQuitEvent.Subscribe([this] { Finish(); });
    int written = 0;
    // Only messages still in the buffer can be copied; those already pushed out by the capacity
    // limit are not in the file.
    if (previous) {
        for (const ConsoleMessage& message : _allMessages->list) {
            *_logWriter << message.message << std::endl;
            ++written;
        }
    }
    DisplayStatus(fmt::format("Wrote {} messages to {}, will carry on writing", written, name));
}

void OutputPanel::StopRecordingLog() {
    if (!_logWriter) return DisplayStatus("Was stopped already.");
    _logWriter.reset();
    // Without a writer there is nothing left to close on quit, so the hook goes with it.
    _finishHook.Dispose();
    DisplayStatus("Stopped recording log.");
}

void OutputPanel::Finish() {
    if (!_logWriter) return;
    *_logWriter << "Log closed normally" << std::endl;
    _logWriter.reset();
}

void OutputPanel::OpenFile(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) {
        EngineLog::Error("File not found: " + path.string());
        return;
    }
    EngineLog::Info("Opening file: " + path.string());
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        // std::getline splits at the newline only, so files with Windows line endings leave a
        // carriage return behind.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Moving from the line is fine, as std::getline clears it before each read. A recorded
        // message that spans several lines comes back as one message per line.
        lines.push_back(std::move(line));
    }
    // If a file was already on view, the list view's source is destroyed here, so nothing may draw
    // until ShowCurrent points it to the new list.
    _fileMessages = std::make_unique<MessageList>(lines);
    _filteredFileMessages = std::make_unique<MessageList>(0, 0);
    // The filter in force applies to the new file at once, since ShowCurrent would otherwise pick
    // an empty filtered list.
    if (_filtersEnabled) {
        for (const ConsoleMessage& message : _fileMessages->list) {
            if (_filter.ShouldDisplayMessage(message)) _filteredFileMessages->Add(message);
        }
    }
    // Must come before ShowCurrent, which chooses between the live and file lists by this flag.
    _liveFeed = false;
    ShowCurrent();
}

}  // namespace Helvanta::TesterGUI
