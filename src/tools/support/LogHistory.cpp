/*
 * Collects log lines as they arrive and turns them into one HTML page that stands on its own. The
 * constructor subscribes to the engine's log; each line is stored first and then announced through
 * OnLine. The export walks the stored lines and embeds the screenshot as text, so the page needs
 * no picture file beside it.
 */
#include "tools/support/LogHistory.h"

#include <fmt/format.h>

#include "engine/app/GameWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/HeldMemory.h"
#include "engine/core/Strings.h"
#include "engine/core/codec/Base64.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "save/transfer/FileManager.h"

namespace {

constexpr std::string_view PageStart =
    "<!DOCTYPE html>\n<meta charset=\"utf-8\">\n<title>Lurvan Nights log</title>\n"
    "<style>pre{margin:2px;white-space:pre-wrap}.warning{color:#a60}.error{color:#c00}</style>\n";

std::string Escaped(std::string_view text) {
    // The ampersand goes first; in the other order "<" would end up as "&amp;lt;".
    return Strings::Replace(Strings::Replace(text, "&", "&amp;"), "<", "&lt;");
}

std::string_view StyleOf(LogLevel level) {
    if (level == LogLevel::Error) return "error";
    return level == LogLevel::Warning ? "warning" : "info";
}

std::string ScreenshotTag(const std::filesystem::path& scratchFile) {
    Renderer& renderer = Engine::Get<Renderer>();
    renderer.DrawFrame();
    WritePng(renderer.ReadScreen(), scratchFile);
    const std::string png = FileManager::ReadAll(scratchFile);
    std::filesystem::remove(scratchFile);
    return fmt::format("<img alt=\"Screenshot\" src=\"data:image/png;base64,{}\">\n", Base64::Encode(png));
}

}  // namespace

LogHistory::LogHistory() {
    _listener = EngineLog::Listen([this](LogLevel level, std::string_view text) {
        // Makes room before adding, so the count never passes Capacity.
        if (_lines.size() == Capacity) _lines.pop_front();
        // Handlers get a copy of the line, which stays valid even if one of them clears the
        // history.
        OnLine(Line(_lines.emplace_back(level, std::string(text))));
    });
    // A full history keeps its number of lines, not its bytes.
    _heldReport = HeldMemory::Report("log history", [this] {
        // Counts the line records themselves; the loop adds the heap memory that their texts hold.
        std::size_t bytes = _lines.size() * sizeof(Line);
        for (const Line& line : _lines) bytes += HeldMemory::HeapBytes(line.text);
        return bytes;
    });
}

void LogHistory::ExportHtml(const std::filesystem::path& file) const {
    std::string page(PageStart);
    if (GameWindow::IsOpen()) page += ScreenshotTag(file.string() + ".png");
    for (const Line& line : _lines)
        page += fmt::format("<pre class=\"{}\">{}</pre>\n", StyleOf(line.level), Escaped(line.text));
    FileManager::WriteAll(page, file);
}
