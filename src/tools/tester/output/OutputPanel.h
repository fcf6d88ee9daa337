#pragma once

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "tools/tester/output/ConsoleLineHandler.h"

class SceneObject;
class Toggle;

namespace Helvanta::TesterGUI {

class ConsoleFoldout;
struct TesterGUIConfigNode;
class ConsoleListView;
class IElementFactory;

// The tester panel's log console. From the panel service's start it captures every line that the game logs, keeps
// the latest in a bounded list, and shows them, or the lines of a log file, in a list of which only the visible lines
// exist. It can also record the live lines to a file.
class OutputPanel : public Object {
public:
    explicit OutputPanel(IElementFactory& factory);
    ~OutputPanel() override;

    // Starts capturing and the per-frame work; Teardown stops both.
    void Setup();
    void Teardown();

    SceneObject& GetVisualElement() const { return *_content; }
    bool IsVisible() const;
    void SetIsVisible(bool visible);
    // The tester panel was shown or hidden.
    void OnVisibilityChanged(bool visible) { _isVisible = visible; }
    void SetConsoleContainer(SceneObject& container) { _container = &container; }
    void SetConsoleFoldout(ConsoleFoldout* foldout) { _consoleFoldout = foldout; }

    bool AutoScroll() const { return _autoScroll; }
    void SetAutoScroll(bool autoScroll) { _autoScroll = autoScroll; }

    void Refresh() { _refreshRequested = true; }
    void RefreshItems();
    void Clear();
    // Drops the oldest two thirds of the live lines; false, and nothing done, with fewer than 30.
    bool ClearMost();
    void SetFilters(std::vector<std::string> filters, bool inverted);
    void SetFilterEnabled(bool enabled);
    void SetFrameVisible(bool visible);

    // Recording and replay
    void StartLiveFeed();
    void StartRecordingLog(bool previous);
    void StopRecordingLog();
    // At the end of the app: marks a recording that is still open as complete.
    void Finish();
    void OpenFile(const std::filesystem::path& path);
    bool IsRecording() const { return _logWriter != nullptr; }
    const std::filesystem::path& RecordingPath() const { return _recordingPath; }

    // The device's local time, as strftime writes it.
    static std::string LocalTimeText(const char* format);

    void HandleLog(const std::string& message, const std::string& stackTrace, ConsoleMessageType type);
    void OnUpdate();

    ConsoleLineHandlerConfiguration lineConfig;
    const MessageList& AllMessages() const { return *_allMessages; }
    const MessageList& FilteredMessages() const { return *_filteredMessages; }
    const MessageList& Shown() const { return *_shown; }
    bool LiveFeed() const { return _liveFeed; }
    ConsoleListView& ListView() const { return *_listView; }

private:
    void BuildTopBar();
    void SetListView(const MessageList& list);
    void ShowCurrent();
    void DisplayStatus(const std::string& text) const;

    std::unique_ptr<MessageList> _allMessages;
    std::unique_ptr<MessageList> _filteredMessages;
    std::unique_ptr<MessageList> _fileMessages;
    std::unique_ptr<MessageList> _filteredFileMessages;
    const MessageList* _shown = nullptr;
    bool _autoScroll = true;
    ConsoleFoldout* _consoleFoldout = nullptr;
    std::unique_ptr<ConsoleLineHandler> _lineHandler;
    Ref<SceneObject> _content;
    Ref<ConsoleListView> _listView;
    IElementFactory* _factory;
    ConsoleMessageFilter _filter;
    bool _scrollNeeded = false;
    bool _filtersEnabled = false;
    bool _refreshRequested = false;
    std::unique_ptr<std::ofstream> _logWriter;
    std::filesystem::path _recordingPath;
    bool _liveFeed = true;
    int _messageSequenceNumber = 0;
    bool _isVisible = true;
    Ref<SceneObject> _container;
    DisposableGroup _hooks;
    Subscription _finishHook;
    Subscription _heldReport;
    std::shared_ptr<TesterGUIConfigNode> _configNode;
};

}  // namespace Helvanta::TesterGUI
