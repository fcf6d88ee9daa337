#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "engine/scene/Scene.h"
#include "sdk/SdkFixture.h"
#include "sdk/core/Core.h"
#include "sdk/ui/UIService.h"
#include "sdk/ui/windows/Window.h"

// A running core with the UI service, whose preloaded windows are the shipped predefined ones unless a test says
// otherwise. Test windows are small templates written into the content.
class WindowFixture : public SdkFixture {
protected:
    static constexpr const char* Predefined =
        R"("UI/PredefinedWindows/ActivityWindow", "UI/PredefinedWindows/LoadingWindow", "UI/PredefinedWindows/MessageDialog")";

    // `ui` is the inside of the "UI" node, without the preload list.
    void Start(std::string_view ui = R"("useCanvasHierarchy": true)", std::string_view preloaded = Predefined) {
        ShipConfig(::Strings::Format(
            R"({{"core_time": {{"useNtpServerDateTimeRequest": false, "httpsRequestProcessor": "SystemClockTimeRequest"}}, "UI": {{"version": 2, {0}, "predefinedWindowsConfiguration": {{"preloadedWindowsPrefabsPaths": [{1}]}}}}}})",
            ui, preloaded));
        ASSERT_TRUE(StartCore());
    }

    // A template of one window of that class, with attributes for the class's component.
    void WriteWindow(const std::string& name, const std::string& component, const std::string& attributes = {}) {
        WriteContent("UI/Test/" + name + ".xml",
                     ::Strings::Format(R"(<node name="{0}"><CanvasGroup/><{1} key="{0}" {2}/></node>)", name, component,
                                       attributes));
    }

    template <class T = Helvanta::UI::Window>
    T* Load(const std::string& name, const std::string& component = "Helvanta.UI.StandardWindow",
            const std::string& attributes = {}) {
        WriteWindow(name, component, attributes);
        return dynamic_cast<T*>(Service().LoadAndRegisterWindow("UI/Test/" + name));
    }

    static Helvanta::UI::UIService& Service() { return *Core::GetService<Helvanta::UI::UIService>(); }

    // Until it has finished showing or hiding.
    bool Settle(const Helvanta::UI::UIElement& element) {
        return RunUntil([&] {
            return !element.IsInTransition() && !element.IsRegisteredInShowQueue() &&
                   !element.IsRegisteredInHideQueue();
        });
    }
};
