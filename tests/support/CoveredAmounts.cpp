#include "support/CoveredAmounts.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// An amount on the screen, faded out or not.
bool IsWritten(const Text& text) {
    if (!text.IsActiveAndEnabled() || text.GetText().empty()) return false;
    // Amounts far out of sight are drawn nowhere.
    const Canvas* canvas = text.GetRectTransform().GetCanvas();
    if (!canvas || !canvas->MayShow() ||
        !text.GetRectTransform().ScreenRect().Overlaps(Rect::FromCorners({}, Screen::Size())))
        return false;
    const char first = text.GetText().front();
    return first == '+' || std::isdigit(static_cast<unsigned char>(first));
}

bool IsFaded(const Text& text) {
    if (text.Alpha() < 0.5f) return true;
    for (const SceneObject* node = &text.Node(); node; node = node->Parent().Get())
        if (const Ref<CanvasGroup> group = node->GetComponent<CanvasGroup>(); group && group->Alpha() < 0.5f)
            return true;
    return false;
}

// Where its letters are: the middle of its box, as wide as they need.
Rect Inked(Text& text) {
    const Rect box = text.GetRectTransform().ScreenRect();
    const float units = text.GetRectTransform().GetRect().width;
    const float width = units > 0 ? std::min(text.PreferredWidth(), units) * box.width / units : box.width;
    return Rect{box.x + (box.width - width) / 2, box.y, width, box.height};
}

}  // namespace

void CoveredAmounts::Look(const SceneObject& root) {
    std::vector<std::pair<const Text*, Rect>> shown;
    for (const Ref<Text>& text : root.GetComponentsInChildren<Text>()) {
        if (!IsWritten(*text)) continue;
        ++_written;
        if (!IsFaded(*text)) shown.emplace_back(text.Get(), Inked(*text));
    }
    _readable += static_cast<int>(shown.size());
    std::map<std::pair<const Text*, const Text*>, int> now;
    for (int i = 0; i < std::ssize(shown); ++i)
        for (int j = 0; j < i; ++j) {
            const auto& [a, ra] = shown[j];
            const auto& [b, rb] = shown[i];
            // The boxes of two lines may touch where their letters do not: a quarter of a line is a collision.
            const Rect both = ra.Intersection(rb);
            if (both.width < 4 || both.height < 0.25f * std::min(ra.height, rb.height)) continue;
            const auto pair = std::minmax(a, b);
            const auto before = _touching.find(pair);
            int& frames = now[pair];
            frames = before == _touching.end() ? 1 : before->second + 1;
            if (frames > 2)
                _lasting.insert(fmt::format("{} \"{}\" under {} \"{}\"", a->Node().Path(), a->GetText(),
                                            b->Node().Path(), b->GetText()));
        }
    _touching = std::move(now);
}
