#include "playtest/Sight.h"

#include <nlohmann/json.hpp>

#include "engine/app/Screen.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Strings.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenInspector.h"
#include "engine/ui/Text.h"
#include "framework/systems/Systems.h"
#include "playtest/WorldTargets.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "ui/screen/SafeAreaPortrait.h"
#include "ui/screen/ScreenAreaSystem.h"
#include "ui/tooltips/TooltipObject.h"
#include "ui/widgets/TutorialMessagePosition.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/UIWindow.h"
#include "windows/chest/ChestAnimation.h"
#include "windows/toast/MessageToastWindow.h"
#include "world/elements/KeepInSight.h"

namespace {

using Answer = Playtest::Answer;

// [x, y, width, height], counted from the top left.
Answer ToAnswer(const Rect& rect) {
    return {Math::RoundToInt(rect.x), Screen::Height() - Math::RoundToInt(rect.Max().y), Math::RoundToInt(rect.width),
            Math::RoundToInt(rect.height)};
}

// One thing in another's way, as the overlap check names it.
Answer Clash(const char* what, const SceneObject& one, const Rect& oneRect, const SceneObject& other,
             const Rect& otherRect) {
    return {{"what", what},
            {"one", one.Path()},
            {"other", other.Path()},
            {"rects", {ToAnswer(oneRect), ToAnswer(otherRect)}}};
}

std::vector<Sight::Target> TappableOn(const ScreenReport& screen) {
    std::vector<Sight::Target> targets;
    for (const ScreenReport::Control& control : screen.controls)
        if (control.tapPoint && control.interactable)
            targets.push_back(
                {control.name, control.path, control.text, control.labels, control.rect, *control.tapPoint});
    std::ranges::move(FindWorldTargets(screen), std::back_inserter(targets));
    return targets;
}

// Whether the names of "A/B" are all in the path, in that order.
bool PathHolds(std::string_view path, std::string_view names) {
    const std::vector<std::string> levels = Strings::Split(path, '/');
    auto level = levels.begin();
    for (const std::string& name : Strings::Split(names, '/')) {
        level = std::find(level, levels.end(), name);
        if (level == levels.end()) return false;
        ++level;
    }
    return true;
}

// As ScreenReport::Find takes a control: by the names of its path, or by what is written on it.
bool Answers(const Sight::Target& target, std::string_view name) {
    const auto reads = [&](const std::string& text) { return Strings::EqualsIgnoreCase(text, name); };
    return PathHolds(target.path, name) || reads(target.text) || std::ranges::any_of(target.labels, reads);
}

Answer Describe(const SceneObject& object) {
    Answer node = {{"name", object.Name()}};
    if (!object.ActiveSelf()) node["active"] = false;
    if (const Vector3 at = object.LocalPosition(); at != Vector3())
        node["at"] = fmt::format("{:g} {:g} {:g}", at.x, at.y, at.z);
    for (const auto& component : object.Components())
        node["components"].push_back(component->TypeName() + (component->Enabled() ? "" : " (disabled)"));
    if (const Ref<Text> text = object.GetComponent<Text>()) node["text"] = text->GetText();
    for (const auto& child : object.Children()) node["children"].push_back(Describe(*child));
    return node;
}

void CollectNamed(const SceneObject& object, std::string_view name, Answer& found) {
    if (name.empty() || object.Name() == name) {
        found.push_back(Describe(object));
        found.back()["path"] = object.Path();
        return;
    }
    for (const auto& child : object.Children()) CollectNamed(*child, name, found);
}

}  // namespace

std::vector<Sight::Target> Sight::Tappable() { return TappableOn(InspectScreen()); }

Vector2 Sight::Locate(std::string_view name) {
    const ScreenReport screen = InspectScreen();
    const ScreenReport::Control* control = screen.Find(name);
    if (control && control->tapPoint) return *control->tapPoint;
    for (const Target& target : FindWorldTargets(screen))
        if (Answers(target, name)) return target.point;
    throw PlaytestFailure(fmt::format("\"{}\" is {}", name, control ? "covered" : "not on the screen"));
}

bool Sight::ShowsText(std::string_view text) {
    return std::ranges::any_of(InspectScreen().texts, [&](const ScreenReport::Label& label) {
        return !label.covered && Strings::Contains(label.text, text);
    });
}

Answer Sight::See() {
    const ScreenReport screen = InspectScreen();
    Answer answer = {{"texts", Answer::array()}, {"tappable", Answer::array()}, {"faults", screen.faults}};
    for (const ScreenReport::Label& label : screen.texts)
        if (!label.covered) answer["texts"].push_back({{"text", label.text}, {"rect", ToAnswer(label.rect)}});
    for (const Target& target : TappableOn(screen)) {
        Answer& entry = answer["tappable"].emplace_back(Answer{{"name", target.name}, {"rect", ToAnswer(target.rect)}});
        entry["path"] = target.path;
        if (!target.text.empty()) entry["text"] = target.text;
    }
    for (const std::string& sound : AudioClip::Missing()) answer["faults"].push_back("missing sound: " + sound);
    return answer;
}

namespace {

bool HoldsADigit(const std::string& text) {
    return std::ranges::any_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// A badge's count: digits, perhaps after an "x".
bool IsACount(const std::string& text) {
    const std::string_view digits = std::string_view(text).substr(text.starts_with('x') ? 1 : 0);
    return !digits.empty() && std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
}

// Where the lines of a label are drawn, as far as they show: a label's box is often far wider than its words.
Rect Lines(const ScreenReport::Label& label) {
    Text* text = label.object->GetComponent<Text>().Get();
    if (!text) return label.rect;
    const RectTransform& rect = text->GetRectTransform();
    const Rect local = rect.GetRect(), screen = rect.ScreenRect(), lines = text->Layout().GetBounds();
    if (local.width <= 0 || local.height <= 0) return label.rect;
    const Vector2 scale(screen.width / local.width, screen.height / local.height);
    return Rect{screen.x + (lines.x - local.x) * scale.x, screen.y + (lines.y - local.y) * scale.y,
                lines.width * scale.x, lines.height * scale.y}
        .Intersection(label.rect);
}

}  // namespace

Answer Sight::Overlaps() {
    const ScreenReport screen = InspectScreen();
    Answer found = Answer::array();
    // Controls that a tap reaches, but for backdrops, which are meant to lie under a whole window, and tooltips'
    // bubbles, which are looked at on their own below.
    const float screenArea = Screen::Size().x * Screen::Size().y;
    const auto isBubble = [](const SceneObject* object) {
        return object->GetComponent<TooltipObjectBase>() != nullptr;
    };
    const auto counts = [&](const ScreenReport::Control& control) {
        return control.interactable && control.rect.width * control.rect.height < 0.6f * screenArea &&
               !isBubble(control.object);
    };
    std::vector<const ScreenReport::Control*> controls;
    for (const ScreenReport::Control& control : screen.controls)
        if (control.tapPoint && counts(control)) controls.push_back(&control);
    const auto reached = [&](const SceneObject* object) {
        return std::ranges::find_if(controls,
                                    [&](const ScreenReport::Control* control) { return control->object == object; });
    };
    const auto control = [&](const SceneObject* object) {
        return std::ranges::find_if(screen.controls,
                                    [&](const ScreenReport::Control& control) { return control.object == object; });
    };
    for (const ScreenReport::Overlap& overlap : screen.overlaps) {
        // A bubble stays for seconds, and what it hides cannot be tapped meanwhile, be it ever so hidden.
        if (isBubble(overlap.over)) {
            const auto under = control(overlap.under);
            if (under == screen.controls.end() || !counts(*under)) continue;
            found.push_back({{"what", "bubble"},
                             {"one", overlap.over->Path()},
                             {"other", under->path},
                             {"rects", {ToAnswer(control(overlap.over)->rect), ToAnswer(under->rect)}}});
            continue;
        }
        const auto over = reached(overlap.over);
        const auto under = reached(overlap.under);
        if (over == controls.end() || under == controls.end()) continue;
        found.push_back({{"what", "controls"},
                         {"one", (*over)->path},
                         {"other", (*under)->path},
                         {"rects", {ToAnswer((*over)->rect), ToAnswer((*under)->rect)}}});
    }
    for (const ScreenReport::Label& label : screen.texts) {
        if (!label.coveredBy || !HoldsADigit(label.text)) continue;
        const auto cover = control(label.coveredBy);
        if (cover == screen.controls.end() || (!isBubble(cover->object) && reached(cover->object) == controls.end()))
            continue;
        found.push_back({{"what", "number"},
                         {"one", cover->path},
                         {"other", label.object->Path()},
                         {"text", label.text},
                         {"rects", {ToAnswer(cover->rect), ToAnswer(label.rect)}}});
    }
    // A lesson's message stands over the club as a tooltip's bubble does, and for as long as its step lasts. Taps go
    // through it, but what it is drawn over cannot be seen.
    std::vector<Rect> message;
    std::vector<const SceneObject*> speakers;
    for (const auto& root : Scene::Roots())
        for (const Ref<TutorialMessageVariant>& variant : root->GetComponentsInChildren<TutorialMessageVariant>())
            if (variant->Node().ActiveInHierarchy()) {
                speakers.push_back(&variant->Node());
                // A message that has gone keeps its objects, for the next lesson, on a canvas that draws nothing.
                for (const Ref<Graphic>& graphic : variant->Node().GetComponentsInChildren<Graphic>()) {
                    const Canvas* canvas = graphic->GetRectTransform().GetCanvas();
                    if (graphic->Enabled() && canvas && canvas->MayShow())
                        message.push_back(graphic->GetRectTransform().ScreenRect());
                }
            }
    // A chest's show covers the whole screen, the bars with it: what the words lie over there is the show's alone.
    const Ref<ChestAnimation> chest = TutorialWindows::OpenChest();
    const auto hiddenByTheChest = [&](const SceneObject& object) {
        return chest && chest->Node().ActiveInHierarchy() && object.Path().starts_with("HUDCanvas/");
    };
    const auto underMessage = [&](const SceneObject& object, const Rect& rect) {
        return !hiddenByTheChest(object) &&
               std::ranges::none_of(speakers, [&](const SceneObject* speaker) { return object.IsChildOf(*speaker); }) &&
               std::ranges::any_of(message, [&](const Rect& part) { return part.Contains(rect.Center()); });
    };
    for (const ScreenReport::Control& under : screen.controls)
        if (counts(under) && underMessage(*under.object, under.rect))
            found.push_back({{"what", "bubble"},
                             {"one", "TutorialMessage"},
                             {"other", under.path},
                             {"rects", {ToAnswer(under.rect)}}});
    for (const ScreenReport::Label& label : screen.texts)
        if (HoldsADigit(label.text) && underMessage(*label.object, label.rect))
            found.push_back({{"what", "number"},
                             {"one", "TutorialMessage"},
                             {"other", label.object->Path()},
                             {"text", label.text},
                             {"rects", {ToAnswer(label.rect)}}});
    // A lesson's arrow and a tooltip's bubble point at something shown that a tap reaches.
    const std::vector<Target> tappable = TappableOn(screen);
    struct Pointer {
        Vector2 arrow;
        const char* from;
        std::string path;
    };
    std::vector<Pointer> pointers;
    for (const Vector2& arrow : TutorialGuide::ArrowTargets()) pointers.push_back({arrow, "lesson", {}});
    // A bubble that hangs from a bar faded out under a window points nowhere the player sees: it is no bubble shown.
    const auto drawn = [&](const SceneObject& bubble) {
        return std::ranges::any_of(screen.controls, [&](const ScreenReport::Control& control) {
            return control.object == &bubble || control.object->IsChildOf(bubble);
        });
    };
    for (const TooltipObjectBase::Aim& aim : TooltipObjectBase::ShownAims())
        if (drawn(*aim.bubble)) pointers.push_back({aim.at, "tooltip", aim.bubble->Path()});
    for (const auto& [arrow, from, path] : pointers) {
        const bool aimed = std::ranges::any_of(tappable, [&](const Target& target) {
            Rect around = target.rect;
            // The arrow's tip may rest on the edge of what it shows.
            around.x -= 8;
            around.y -= 8;
            around.width += 16;
            around.height += 16;
            return around.Contains(arrow);
        });
        if (aimed) continue;
        Answer pointer{{"what", "pointer"},
                       {"from", from},
                       {"at", {Math::RoundToInt(arrow.x), Screen::Height() - Math::RoundToInt(arrow.y)}}};
        // Which bubble, as a tooltip's text alone seldom tells.
        if (!path.empty()) pointer["one"] = path;
        found.push_back(std::move(pointer));
    }
    // A badge's count stands over a corner of what it counts, and off its words.
    for (const ScreenReport::Label& count : screen.texts) {
        if (count.covered || !IsACount(count.text)) continue;
        // Written on a disc, as a badge's is: a count on a bar of its own, as the currencies', is no badge.
        SceneObject* disc = count.object->RawParent();
        if (!disc || !disc->GetComponent<Graphic>()) continue;
        const Rect drawn = RectTransform::Of(*disc).ScreenRect();
        const UIWindow* window = count.object->GetComponentInParent<UIWindow>().Get();
        // A badge is a small disc on a corner: a deal's picture with its amount written on it is no badge.
        if (std::abs(drawn.width - drawn.height) > 0.25f * std::max(drawn.width, drawn.height) ||
            std::max(drawn.width, drawn.height) > 0.12f * Screen::Width())
            continue;
        for (const ScreenReport::Label& label : screen.texts) {
            // On the same window: what moves in the club under the bars is looked at on its own.
            if (&label == &count || label.covered || label.object->IsChildOf(*disc) ||
                count.object->IsChildOf(*label.object) || !window ||
                label.object->GetComponentInParent<UIWindow>().Get() != window)
                continue;
            const Rect shared = drawn.Intersection(Lines(label));
            if (shared.width < 3 || shared.height < 3) continue;
            found.push_back({{"what", "badge"},
                             {"one", count.object->Path()},
                             {"other", label.object->Path()},
                             {"text", label.text},
                             {"rects", {ToAnswer(drawn), ToAnswer(Lines(label))}}});
        }
    }
    // News that comes during a chest's show keeps off the mission it rewards, the chest, its cards and their words,
    // while the show hides the screen: as the cards fly home over the club, the club is the news's own again.
    if (const Ref<MessageToastWindow> toast = Systems::Get<CanvasUISystem>()->GetWindowInstance<MessageToastWindow>();
        toast && toast->IsOpen() && toast->Node().ActiveInHierarchy() && chest && chest->Node().ActiveInHierarchy() &&
        chest->CoversTheScreen()) {
        const Ref<SceneObject> line = toast->Node().FindDescendant("Toast");
        const Ref<CanvasGroup> shade = line ? line->GetComponent<CanvasGroup>() : nullptr;
        if (line && (!shade || shade->Alpha() > 0)) {
            const Rect news = RectTransform::Of(*line).ScreenRect();
            const auto meets = [&](const SceneObject& object, const Rect& rect) {
                if (rect.Overlaps(news))
                    found.push_back({{"what", "toast"},
                                     {"one", line->Path()},
                                     {"other", object.Path()},
                                     {"rects", {ToAnswer(news), ToAnswer(rect)}}});
            };
            for (const Ref<RectTransform>& part : chest->Node().GetComponentsInChildren<RectTransform>())
                if (const std::string& name = part->Node().Name();
                    name == "Mission" || name == "CardFace" || name.starts_with("ChestPicture"))
                    meets(part->Node(), part->ScreenRect());
            for (const ScreenReport::Label& label : screen.texts)
                if (!label.covered && label.object->IsChildOf(chest->Node())) meets(*label.object, label.rect);
        }
    }
    for (Answer& stray : InMargins()) found.push_back(std::move(stray));
    for (Answer& sign : SignsUnderCovers()) found.push_back(std::move(sign));
    for (Answer& sign : SignsOverSigns()) found.push_back(std::move(sign));
    return {{"overlaps", found}};
}

Answer Sight::InMargins() {
    const ScreenReport screen = InspectScreen();
    const Rect safe = SafeAreaPortrait::CustomSafeAreaRect();
    // A pixel or two of rounding between the panel's edge and the margin's.
    constexpr float Slack = 2;
    const auto strays = [&](const Rect& rect) {
        return rect.Max().y > safe.Max().y + Slack || rect.y < safe.y - Slack;
    };
    std::vector<const UIWindow*> windows;
    for (const Ref<UIWindow>& window : Scene::FindAll<UIWindow>())
        if (window->IsOpen() && window->Node().ActiveInHierarchy()) windows.push_back(window.Get());
    Answer found = Answer::array();
    const auto check = [&](const SceneObject& object, const Rect& rect) {
        if (!strays(rect)) return;
        // What a window lays out in its panel keeps inside it; a backdrop around the panel may fill the screen.
        for (const UIWindow* window : windows)
            if (object.IsChildOf(window->SafeArea().Node())) {
                found.push_back({{"what", "margin"},
                                 {"one", window->Name()},
                                 {"other", object.Path()},
                                 {"rects", {ToAnswer(rect), ToAnswer(safe)}}});
                return;
            }
    };
    for (const ScreenReport::Label& label : screen.texts)
        if (!label.covered) check(*label.object, label.rect);
    for (const ScreenReport::Control& control : screen.controls)
        if (control.tapPoint) check(*control.object, control.rect);
    return found;
}

Answer Sight::SignsUnderCovers() {
    Answer found = Answer::array();
    const Ref<ScreenAreaSystem> area = Systems::Find<ScreenAreaSystem>();
    if (!area) return found;
    std::vector<std::pair<const ScreenAreaCover*, Rect>> covers;
    for (const auto& root : Scene::Roots())
        for (const Ref<ScreenAreaCover>& cover : root->GetComponentsInChildren<ScreenAreaCover>())
            if (cover->Shows()) covers.emplace_back(cover.Get(), cover->GetRectTransform().ScreenRect());
    const Rect room = area->GetRectBetweenPivots(PivotPlacement::BottomHud, PivotPlacement::TopHud)
                          .Intersection({0, 0, Screen::Size().x, Screen::Size().y});
    const auto hidden = [&](Vector2 point) {
        return !room.Contains(point) ||
               std::ranges::any_of(covers, [&](const auto& cover) { return cover.second.Contains(point); });
    };
    for (const auto& [object, drawn] : area->Signs()) {
        const auto* sign = dynamic_cast<const KeepInSight*>(object);
        if (!sign || !sign->Settled()) continue;
        // Looked at over a grid of points, so that an edge grazed by a pixel does not count.
        constexpr int Across = 12, Down = 6;
        bool shows = false;
        for (int i = 0; i < Across && !shows; ++i)
            for (int j = 0; j < Down && !shows; ++j)
                shows =
                    !hidden({drawn.x + drawn.width * (i + 0.5f) / Across, drawn.y + drawn.height * (j + 0.5f) / Down});
        if (!shows) continue;
        for (const auto& [cover, rect] : covers) {
            const Rect under = rect.Intersection(drawn);
            if (under.Empty() || under.width < 2 || under.height < 2) continue;
            found.push_back(Clash("sign", cover->Node(), rect, sign->Node(), drawn));
        }
    }
    return found;
}

Answer Sight::SignsOverSigns() {
    Answer found = Answer::array();
    const Ref<ScreenAreaSystem> area = Systems::Find<ScreenAreaSystem>();
    if (!area) return found;
    const Rect room = area->GetRectBetweenPivots(PivotPlacement::BottomHud, PivotPlacement::TopHud)
                          .Intersection({0, 0, Screen::Size().x, Screen::Size().y});
    for (const auto& [object, drawn] : area->Signs()) {
        const auto* sign = dynamic_cast<const KeepInSight*>(object);
        if (!sign || !sign->Settled() || sign->Shift().y == 0) continue;
        for (const auto& [object, rect] : area->Signs()) {
            const auto* other = dynamic_cast<const KeepInSight*>(object);
            // Behind the bars, neither shows.
            const Rect under = rect.Intersection(drawn).Intersection(room);
            if (!other || other == sign || under.width < 2 || under.height < 2) continue;
            // Two that both moved in are one fault.
            if (other->Settled() && other->Shift().y != 0 && other < sign) continue;
            found.push_back(Clash("signs", sign->Node(), drawn, other->Node(), rect));
        }
    }
    return found;
}

Answer Sight::Guide() {
    Answer answer = {
        {"running", TutorialGuide::IsRunning()}, {"waits", TutorialGuide::WaitsForTap()}, {"arrows", Answer::array()}};
    for (const Vector2& target : TutorialGuide::ArrowTargets())
        answer["arrows"].push_back({Math::RoundToInt(target.x), Screen::Height() - Math::RoundToInt(target.y)});
    return answer;
}

Answer Sight::Tree(std::string_view name) {
    Answer found = Answer::array();
    for (const auto& root : Scene::Roots()) CollectNamed(*root, name, found);
    if (found.empty() && !name.empty()) throw PlaytestFailure(fmt::format("there is no object \"{}\"", name));
    return {{"objects", found}};
}
