#pragma once

#include "sdk/tester/TesterGUIContracts.h"

namespace Helvanta::TesterGUI {

// Records the console to a file in the data folder, places markers in it, and opens any log file in the console.
class ConsoleLogReplayFoldout : public ITesterGUIFoldout {
public:
    static constexpr const char* RecordAllButtonLabel = "Save current and record";
    static constexpr const char* RecordButtonLabel = "Record from now on";
    static constexpr const char* StopButtonLabel = "Stop and back to live";
    static constexpr const char* StartedWritingLog = "Started writing log";
    static constexpr const char* LogMarkerButtonLabel = "Log a marker";

    std::string Name() const override { return "Console Log Files"; }
    void FillContent(IElementFactory& factory) override;
};

}  // namespace Helvanta::TesterGUI
