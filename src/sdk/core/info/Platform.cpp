#include "sdk/core/info/Platform.h"

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/NumberFormat.h"

namespace Helvanta::Platform {
namespace {

constexpr std::string_view PlatformFileResourcePath = "Core/BuildDefines/platformInfo.txt";

struct PlatformState {
    int current = -1;
    Event<int> changed;
};

int ReadPlatformFile() {
    if (!Content::Exists(PlatformFileResourcePath)) return MissingPlatformFile;
    return NumberFormat::TryParseInt(Content::Read(PlatformFileResourcePath)).value_or(Unknown);
}

}  // namespace

int Current() {
    int& current = Engine::Get<PlatformState>().current;
    if (current < 0) current = ReadPlatformFile();
    return current;
}

void ReloadCurrentPlatformFile() {
    PlatformState& state = Engine::Get<PlatformState>();
    const int code = ReadPlatformFile();
    if (std::exchange(state.current, code) != code) state.changed(code);
}

const Event<int>& PlatformChanged() { return Engine::Get<PlatformState>().changed; }

std::string_view GetPlatformName(int code) {
    switch (code) {
        case iOS: return "iOS";
        case tvOS: return "tvOS";
        case Android: return "Android";
        case Amazon: return "Amazon";
        case WSAPlayer: return "WSAPlayer";
        case macOS: return "macOS";
        case WindowsStandalone: return "WindowsStandalone";
        case Linux: return "Linux";
        case WebGL: return "WebGL";
        case SamsungTV: return "SamsungTV";
        case Switch: return "Nintendo Switch";
        case DedicatedServer: return "Dedicated Server";
        default: return "Unknown";
    }
}

}  // namespace Helvanta::Platform
