/*
 * Fills the tester panel's built-in tools: module versions, app facts, a scene inspector, data
 * cleanup, custom parameters and time control. A tool's FillContent builds its elements through
 * the factory it is given, and the later work happens in callbacks on taps and slider moves. Those
 * callbacks hold copies, shared text or references instead of borrowing that factory; the
 * inspector's lazy foldouts own a sub-factory of their own. The inspector walks the scene one
 * level per opened foldout and uses reflection to turn component fields and methods into controls.
 */
#include "tools/tester/foldouts/BuiltInFoldouts.h"

#include <sys/utsname.h>

#include "engine/app/Application.h"
#include "engine/app/Clipboard.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/JsonMapping.h"
#include "engine/core/reflection/Type.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "sdk/core/Core.h"
#include "sdk/core/info/BuildInfo.h"
#include "sdk/core/info/CoreModuleInfo.h"
#include "sdk/core/info/Platform.h"
#include "sdk/core/info/SystemLocaleProvider.h"
#include "sdk/core/system/ApplicationPaths.h"
#include "tools/tester/elements/ElementFactory.h"
#include "tools/tester/elements/Foldout.h"

namespace Helvanta::ModuleInfo::TesterGUI {

void ModuleInfoFoldout::FillContent(Helvanta::TesterGUI::IElementFactory& factory) {
    // Shared between the button and the loop below. The button is added first so that it stands
    // above the list, and a tap still copies all the lines, because the loop appends to the same
    // string.
    const auto copyText = std::make_shared<std::string>("Core Module Versions:\n");
    factory.AddButton("Copy versions to clipboard", [copyText] {
        Clipboard::SetText(*copyText);
        EngineLog::Info("Module versions Copied to clipboard:\n" + *copyText);
    });
    for (const CoreModuleData& module : CoreModuleInfo::ModulesSorted()) {
        // A version may carry a stream after a slash: "1.4.0/alpha" gives the number "1.4.0" and
        // the stream "alpha", shown as "1.4.0 / alpha". With "1.4.0/beta" just "1.4.0" is shown.
        // Without a slash, find returns npos and the first substr takes the whole text as the
        // number.
        const std::size_t slash = module.version.find('/');
        const std::string number = module.version.substr(0, slash);
        const std::string stream = slash == std::string::npos ? "" : module.version.substr(slash + 1);
        std::string value = fmt::format("{} {}", module.id, number);
        std::string line = fmt::format("{} : {}", module.displayName, number);
        if (stream != "beta") {
            value += " / " + stream;
            line += " / " + stream;
        }
        *copyText += line + "\n";
        factory.AddCopiableValue(module.displayName, value);
    }
}

}  // namespace Helvanta::ModuleInfo::TesterGUI

namespace Helvanta::TesterGUI {

namespace {

std::filesystem::path DataFolder() { return Engine::Get<ApplicationPaths>().PersistentDataPath(); }

std::string OperatingSystem() {
    utsname name{};
    if (uname(&name) != 0) return "unknown";
    return fmt::format("{} {} {}", name.sysname, name.release, name.machine);
}

// Does nothing when there is no service, so callers need no test of their own.
void DisplayStatus(const std::string& text) {
    if (const Ref<ITesterGUIService> service = ElementFactory::Service()) service->DisplayStatus(text);
}

// The component as the most derived class that its description knows, for reading its fields.
void* Instance(Component& component) { return dynamic_cast<void*>(&component); }

// Picks a control by field type: a slider for float and int, a toggle for bool, and a line of text
// for other types except references, which get no row. The text is read once, here, and doesn't
// follow later changes. The described methods come last, as buttons.
void FillComponent(IElementFactory& factory, Component& component) {
    const ClassType& type = component.GetType();
    // The callbacks keep this reference and test it before use, so a control does nothing once its
    // component is gone.
    const Ref<Component> target = &component;
    for (const Field& field : type.Fields()) {
        if (field.flags & (Field::CopyOnly | Field::Shorthand) || !field.write) continue;
        const Type& fieldType = field.type();
        const bool isFloat = &fieldType == &TypeOf<float>();
        const bool isInt = &fieldType == &TypeOf<int>();
        if (isFloat || isInt) {
            const Ref<Slider> slider = factory.AddSlider(field.name);
            // The callback refers to field itself, not to a copy, so the type's description has to
            // outlive the slider.
            slider->OnValueChanged()
                .Subscribe([target, &field, isInt](float value) {
                    if (!target) return;
                    // Writing needs the address of the whole object. A Component pointer can point
                    // at a base inside it, so Instance converts it first.
                    field.Write(Instance(*target), [&](void* address) {
                        // The address is untyped, so the cast must match the field's type. An int
                        // field drops the fraction of the slider's value: 3.9 is stored as 3.
                        if (isInt) {
                            *static_cast<int*>(address) = static_cast<int>(value);
                        } else {
                            *static_cast<float*>(address) = value;
                        }
                    });
                    Component::Written(*target);
                })
                .AddTo(*slider);
        } else if (&fieldType == &TypeOf<bool>()) {
            bool current = false;
            field.Read(Instance(component), [&](const void* value) { current = *static_cast<const bool*>(value); });
            factory.AddToggle(
                field.name,
                [target, &field](bool on) {
                    if (!target) return;
                    field.Write(Instance(*target), [&](void* address) { *static_cast<bool*>(address) = on; });
                    Component::Written(*target);
                },
                current);
        } else if (!fieldType.As<ReferenceType>()) {
            std::string text;
            field.Read(Instance(component), [&](const void* value) { text = WriteJsonText(fieldType, value); });
            // Long values, such as lists, are cut to the first 200 bytes to keep the row readable;
            // substr leaves shorter ones whole.
            factory.AddLabel(fmt::format("{}: {}", field.name, text.substr(0, 200)));
        }
    }
    for (const auto& [name, method] : type.methods) {
        // The method is copied into the callback, because the loop's own name for it is gone by
        // the time of a tap.
        factory.AddButton(name, [target, method = method] {
            if (target) method(*target);
        });
    }
}

// Declared ahead because the two functions call each other: FillObject gives children lazy
// foldouts, and opening one of those runs FillObject for that child.
void FillObject(IElementFactory& factory, const Ref<SceneObject>& object);

// The contents of an object's foldout are made the first time it is opened.
void FillLazily(std::unique_ptr<IElementFactory> factory, const Ref<SceneObject>& object) {
    // The factory's container must itself carry the Foldout; without one nothing is subscribed and
    // the factory is dropped.
    const Ref<Foldout> foldout = factory->Content().GetComponent<Foldout>();
    if (!foldout) return;
    // A lambda that holds a unique_ptr can't be copied, so ownership moves to a shared_ptr. The
    // subscription then keeps the factory alive until the foldout is opened.
    const auto shared = std::shared_ptr<IElementFactory>(std::move(factory));
    foldout->OnValueChanged()
        .Subscribe([shared, object, foldout](bool expanded) {
            // Existing children mean that the foldout was filled before, so closing and reopening
            // neither doubles the rows nor refreshes them.
            if (!expanded || !object || foldout->Content().ChildCount() > 0) return;
            FillObject(*shared, object);
        })
        .AddTo(*foldout);
}

// The object's own components are filled at once, its children on opening. The cost of opening one
// foldout thus depends on that object and not on the whole tree below it.
void FillObject(IElementFactory& factory, const Ref<SceneObject>& object) {
    factory.AddToggle(
        "Active:",
        [object](bool on) {
            if (object) object->SetActive(on);
        },
        object->ActiveSelf());
    const std::span<const std::unique_ptr<Component>> components = object->Components();
    const std::unique_ptr<IElementFactory> componentsFactory =
        factory.GetSubFactory(fmt::format("[Components on {} ({})]", object->Name(), components.size()));
    for (const std::unique_ptr<Component>& component : components) {
        const std::unique_ptr<IElementFactory> inside =
            componentsFactory->GetSubFactory("[" + component->GetType().Name() + "] (Component)");
        FillComponent(*inside, *component);
    }
    if (object->ChildCount() == 0) return;
    factory.AddLabel("Children:");
    for (const Ref<SceneObject>& child : object->Children())
        FillLazily(factory.GetSubFactory(fmt::format("- {} ({})", child->Name(), child->ChildCount())), child);
}

// The slider is moved without its callback, so the scale is handed to Time here. That also passes
// on a scale of 4 in full, although the slider in TimeFoldout ends at 2.
void SetTimeScale(const Ref<Slider>& slider, float scale) {
    if (slider) slider->SetValueWithoutNotify(scale);
    Time::SetTimeScale(scale);
}

// The cast finds out whether the factory is an ElementFactory, which has a logger that may outlive
// it. Other implementations get a function that writes to the engine log.
std::function<void(const std::string&)> ResultLogger(IElementFactory& factory) {
    if (const auto* ours = dynamic_cast<ElementFactory*>(&factory)) return ours->ResultLogger();
    return [](const std::string& message) { EngineLog::Info(message); };
}

}  // namespace

void BasicAppInfoFoldout::FillContent(IElementFactory& factory) {
    factory.AddLabel("RegionInfo.CurrentRegion: " + SystemLocaleProvider::RegionCode());
    factory.AddLabel("Application.systemLanguage: " + SystemLocaleProvider::LanguageCode());
    factory.AddLabel("Platform: " + std::string(Platform::CurrentPlatformName()));
    // A desktop build knows of no store that installed it, so there is no installer line.
    factory.AddLabel("Company name: " + BuildInfo::CompanyName());
    factory.AddCopiableValue("Product Name", BuildInfo::ProductName());
    factory.AddCopiableValue("Engine version", BuildInfo::BuildVersion());
    factory.AddCopiableValue("operatingSystem", OperatingSystem());
    factory.AddCopiableValue("Version:", BuildInfo::BuildVersion());
    factory.AddCopiableValue("Persistent Data Path", DataFolder().string());
    // The game's log goes to standard error, not to a file of its own.
    factory.AddCopiableValue("Console log path", std::nullopt);
}

void BasicInspectorFoldout::FillContent(IElementFactory& factory) {
    // One scene is loaded at a time, so its root objects sit directly in the tool.
    for (const Ref<SceneObject>& root : Scene::Roots())
        FillLazily(factory.GetSubFactory(fmt::format("{} ({})", root->Name(), root->ChildCount())), root);
}

// The actions that delete, crash or quit are passed to AddConfirmation. Core Reinit is a plain
// button and runs on the tap.
void CleanupFoldout::FillContent(IElementFactory& factory) {
    const auto logResult = ResultLogger(factory);
    // Looked up once and copied into the callback, so the folder that is deleted is the one shown
    // in the label.
    const std::filesystem::path folder = DataFolder();
    factory.AddLabel(folder.string());
    factory.AddConfirmation("Clear Persistent Data Path", [logResult, folder] {
        logResult("Deleting " + folder.string() + " with everything in it");
        // With an error_code, remove_all reports a file error through it and doesn't throw out of
        // the callback.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    factory.AddConfirmation("Clear Player Prefs", [logResult] {
        KeyValueStore& store = Engine::Get<KeyValueStore>();
        store.DeleteAll();
        std::ignore = store.Flush();
        logResult("All PlayerPrefs entries were deleted");
    });
    // Only a phone has the platform's crash path; the crash reporter's own tool crashes a desktop build.
    factory.AddConfirmation("CrashTest", [logResult] { logResult("Starting crash test (Android only)"); });
    factory.AddConfirmation("Quit", [] { Application::Quit(); });
    factory.AddButton("Core Reinit", [] {
        EngineLog::Info("Re-initializing Core");
        // Initialize is called from the callback given to Deinitialize, not on the line after it,
        // so it waits until Deinitialize calls back.
        Core::Deinitialize([] { Core::Initialize(); });
    });
}

void CustomParameters::FillContent(IElementFactory& factory) {
    std::vector<ICustomParameter*> parameters;
    for (const Ref<SceneObject>& root : Scene::Roots()) {
        for (const Ref<Component>& component : root->GetComponentsInChildren<Component>(true)) {
            // ICustomParameter is an interface beside Component, so a dynamic_cast is needed to
            // find the components that also implement it.
            if (auto* parameter = dynamic_cast<ICustomParameter*>(component.Get())) parameters.push_back(parameter);
        }
    }
    if (parameters.empty()) {
        factory.AddLabel("No custom parameter listeners found \n Add ParameterReceiver to the scene");
        factory.Content().SetActive(false);
        return;
    }
    for (ICustomParameter* parameter : parameters) {
        factory.AddLabel("[" + parameter->CarrierName() + "] " + parameter->ParameterName());
        // The piece must have a child named Control that carries the Slider. The clone has no
        // parent until it is added at the end of the loop.
        const Ref<Slider> slider = ElementFactory::MakeElement("Slider")->Find("Control")->GetComponent<Slider>();
        const Vector2 range = parameter->Range();
        slider->SetMinValue(range.x);
        slider->SetMaxValue(range.y);
        // The cap affects the display alone: with a range of 0 to 10, a value of 12 is shown as
        // 10, and the parameter keeps 12 until the slider is moved.
        slider->SetValueWithoutNotify(std::min(parameter->Value(), range.y));
        const Ref<ICustomParameter> target = parameter;
        slider->OnValueChanged()
            .Subscribe([target](float value) {
                if (target) target->SetValue(value);
            })
            .AddTo(*slider);
        // Adds the whole piece, which is the parent of the slider's node; the node alone would
        // leave the rest of the piece behind.
        factory.Add(slider->Node().Parent());
    }
}

void TimeFoldout::FillContent(IElementFactory& factory) {
    const Ref<Text> scaleLabel = factory.AddLabel("Time scale:");
    // Starts at the current time scale, so opening the tool changes nothing. The slider is wired
    // up first and placed by the Add below.
    _timeScaleSlider = factory.GetSlider("Time Scale:", 0, 2, Time::TimeScale());
    _timeScaleSlider->OnValueChanged()
        .Subscribe([scaleLabel](float value) {
            Time::SetTimeScale(value);
            if (scaleLabel) scaleLabel->SetText(fmt::format("Time scale: {}", Time::TimeScale()));
        })
        .AddTo(*_timeScaleSlider);
    factory.Add(_timeScaleSlider->Node().Parent());

    const Ref<Text> rateLabel = factory.AddLabel("Target Frame Rate");
    _frameRateSlider = factory.GetSlider("Target Frame Rate", 5, 60, 60);
    // A local copy lets the callback capture the slider and not this, so it doesn't depend on the
    // tool object still being there.
    const Ref<Slider> rate = _frameRateSlider;
    rate->OnValueChanged()
        .Subscribe([rate, rateLabel](float value) {
            Application::SetTargetFrameRate(static_cast<int>(value));
            // The slider moves in fractions but the rate is whole: 47.8 sets 47 and the slider
            // goes back to 47. A notifying SetValue could call this handler again from within
            // itself.
            rate->SetValueWithoutNotify(static_cast<float>(static_cast<int>(value)));
            if (rateLabel) rateLabel->SetText(fmt::format("Target Frame Rate ={}", Application::TargetFrameRate()));
            DisplayStatus(fmt::format("Set target frame rate = {} ", Application::TargetFrameRate()));
        })
        .AddTo(*rate);
    factory.Add(rate->Node().Parent());

    const Ref<Slider> scale = _timeScaleSlider;
    for (const auto& [label, value] :
         {std::pair{"Freeze time", 0.0f}, std::pair{"Normal time", 1.0f}, std::pair{"Time Scale=0.25", 0.25f},
          std::pair{"Time Scale=2", 2.0f}, std::pair{"Time Scale=4", 4.0f}}) {
        factory.AddButton(label, [scale, value] { SetTimeScale(scale, value); });
    }
}

}  // namespace Helvanta::TesterGUI
