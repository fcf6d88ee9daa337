/*
 * Connects the parts of a panel document to stored choices and to the service, all within the
 * constructor. The named parts are looked up one by one and skipped when missing, but without a
 * tools panel the work stops before the log and the tools. The handlers hold shared parameters and
 * references, not this object, so they do not depend on its lifetime. At binding, slider values
 * flow from the store to the screen; after that, from the slider to the store, the screen and the
 * status line.
 */
#include "tools/tester/DocumentBinding.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/info/ApplicationMetadataService.h"
#include "sdk/core/info/BuildInfo.h"
#include "tools/tester/PrefsParam.h"
#include "tools/tester/TesterGUIConfigNode.h"
#include "tools/tester/TesterGUIDocumentHandler.h"
#include "tools/tester/TesterGUIService.h"
#include "tools/tester/UIStyles.h"
#include "tools/tester/elements/ElementFactory.h"
#include "tools/tester/elements/Foldout.h"
#include "tools/tester/output/ConsoleFoldout.h"
#include "tools/tester/output/OutputPanel.h"

namespace Helvanta::TesterGUI {

namespace {

// The two panels share one edge: at 34 percent the tools end at 0.34 of the width and the output
// begins there. Either panel may be missing.
void ApplyLayoutSplit(const Ref<SceneObject>& output, const Ref<SceneObject>& tools, float percent) {
    const float split = percent / 100;
    if (output) {
        RectTransform& rect = *output->GetComponent<RectTransform>();
        rect.SetAnchorMin({split, 0});
    }
    if (tools) {
        RectTransform& rect = *tools->GetComponent<RectTransform>();
        rect.SetAnchorMax({split, 1});
    }
}

std::string Header() {
    const std::string identifier = Core::Config().GetConfigNode<ApplicationMetadataConfigNode>()->applicationIdentifier;
    return "[" + BuildInfo::ProductName() + "  " + identifier + "]  " + BuildInfo::BuildVersion();
}

}  // namespace

DocumentBinding::DocumentBinding(SceneObject& document, TesterGUIService& service) {
    const Ref<TesterGUIService> self = &service;
    const Ref<SceneObject> output = document.FindDescendant(UIObjectNames::OutputPanelName);

    if (const Ref<SceneObject> header = document.FindDescendant(UIObjectNames::AppHeaderLabel)) {
        if (const Ref<Text> label = header->GetComponent<Text>()) label->SetText(Header());
    }

    const Ref<SceneObject> tools = document.FindDescendant(UIObjectNames::ToolbarPanelName);

    if (const Ref<SceneObject> close = document.FindDescendant(UIObjectNames::CloseButtonName)) {
        const Ref<Button> button = close->GetComponent<Button>();
        // A new binding each showing: the old one's handler goes first.
        button->OnClick().Clear();
        button->OnClick()
            .Subscribe([self] {
                // Tested at each click, because the handler belongs to the button and not to the
                // service.
                if (self) self->Hide();
            })
            .AddTo(*button);
    }

    if (const Ref<SceneObject> split = document.FindDescendant(UIObjectNames::ConsolePosSliderName)) {
        const Ref<Slider> slider = split->GetComponent<Slider>();
        // Shared, because the handler goes on using it after the constructor has returned.
        const auto stored = std::make_shared<FloatParam>(layoutScaleKey, DefaultLayout);
        slider->SetMinValue(LayoutScaleRange[0]);
        slider->SetMaxValue(LayoutScaleRange[1]);
        slider->OnValueChanged().Clear();
        slider->OnValueChanged()
            .Subscribe([stored, output, tools, self](float value) {
                stored->SetValue(value);
                ApplyLayoutSplit(output, tools, value);
                if (self) self->DisplayStatus(fmt::format("Layout split {}", value));
            })
            .AddTo(*slider);
        // Placed quietly, so that opening the panel shows no status message. The handler does not
        // run, which is why the layout is applied directly afterwards.
        slider->SetValueWithoutNotify(stored->Value());
        ApplyLayoutSplit(output, tools, stored->Value());
    }

    if (const Ref<SceneObject> scale = document.FindDescendant(UIObjectNames::ScreenScaleSliderName)) {
        const Ref<Slider> slider = scale->GetComponent<Slider>();
        slider->SetMinValue(DPIScaleRange[0]);
        slider->SetMaxValue(DPIScaleRange[1]);
        const auto stored = std::make_shared<FloatParam>(dpiKey, DefaultDPI);
        slider->OnValueChanged().Clear();
        slider->OnValueChanged()
            .Subscribe([stored, self](float value) {
                stored->SetValue(value);
                // The value is stored even without panel settings; just the immediate change of
                // scale is left out.
                if (TesterGUIDocumentHandler::Instance()->GetPanelSettings())
                    TesterGUIDocumentHandler::Instance()->SetReferenceDpi(value);
                if (self) self->DisplayStatus(fmt::format("Setting dpi: {}", value));
            })
            .AddTo(*slider);
        // Set through the handler, so that the stored DPI reaches the panel settings.
        slider->SetValueWithoutNotify(stored->Value() == slider->Value() ? stored->Value() + 1 : slider->Value());
        // The quiet step above moves the slider off the stored value first. With 160 both stored
        // and on the slider, it goes to 161, so that setting 160 here counts as a change and runs
        // the handler. The handler's own SetValue then writes nothing, since the parameter already
        // holds 160.
        slider->SetValue(stored->Value());
    }

    if (!tools) return;
    OutputPanel* console = service.Console();
    if (output && console) {
        // Clears old scroll views before the console's element is placed here, so that this sweep
        // does not meet the element it makes room for.
        for (const Ref<SceneObject>& child : output->Children()) {
            if (child->GetComponent<ScrollView>()) child->Destroy();
        }
        console->GetVisualElement().SetParent(output);
        console->SetConsoleContainer(*output);
        // The setting decides just whether the console is visible; it is attached to the output
        // either way.
        console->SetIsVisible(service.ConfigNode().console.showConsole);
    } else if (!output) {
        EngineLog::Info("[TesterGUIService] No output element found.");
    }

    // With a scroll view the tools go into its content, otherwise straight into the panel.
    const Ref<ScrollView> scroll = tools->GetComponentInChildren<ScrollView>(true);
    SceneObject& column = scroll ? scroll->GetContent().Node() : *tools;
    for (const Ref<SceneObject>& child : column.Children()) {
        child->Destroy();
        // Detached as well, so that the column does not depend on when Destroy takes effect.
        child->SetParent({});
    }
    const auto lastOpened = std::make_shared<StringParam>(foldoutPrefKey, "");
    for (const auto& tool : service.ToolFoldouts()) {
        FoldoutFactory factory(*tool);
        const Ref<Foldout> foldout = factory.GetToolFoldout();
        const std::string name = tool->Name();
        if (name == lastOpened->Value()) foldout->SetValueWithoutNotify(true);
        foldout->OnValueChanged()
            .Subscribe([lastOpened, name](bool expanded) {
                // Closing a foldout leaves its name stored, so the one opened last is open again
                // at the next binding, even if it was closed in between.
                if (expanded) lastOpened->SetValue(name);
            })
            .AddTo(*foldout);
        if (auto* consoleTool = dynamic_cast<ConsoleFoldout*>(tool.get()); consoleTool && console)
            console->SetConsoleFoldout(consoleTool);
        // A tool that throws loses just its own foldout; the loop goes on with the next tool.
        try {
            tool->FillContent(factory);
        } catch (const std::exception& error) {
            EngineLog::Error(
                fmt::format("[TesterGUI] Exception while getting foldout content for {}: {}", name, error.what()));
            foldout->Node().Destroy();
            continue;
        }
        // The foldout joins the column after it was filled, so a tool without content leaves no
        // bare title behind.
        if (foldout->Content().ChildCount() > 0) {
            foldout->Node().SetParent(&column);
        } else {
            foldout->Node().Destroy();
        }
    }
    if (scroll) scroll->SetHorizontal(false);
}

}  // namespace Helvanta::TesterGUI
