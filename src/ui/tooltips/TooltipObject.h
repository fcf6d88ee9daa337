#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "ui/tooltips/TooltipChest.h"

class Button;
class CanvasGroup;
class RectTransform;
class Text;

// The bubble of a tooltip. A tap closes it early.
class TooltipObjectBase : public Component {
    REFLECTED(TooltipObjectBase);

    // `bounds` is the band that it keeps within, in canvas units; `position` is on the screen.
    void Initialize(PooledTooltip& tooltip, Rect bounds, Vector2 position);
    bool IsVisible() const { return _isVisible; }
    void Hide();
    // For its tooltip, before that takes it away.
    void Unbind();

    // Where the bubbles on the screen point: the spot that each was shown at, on the screen, moved on with what it
    // hangs from, as a bar that the safe area's margins move in. None that fades away.
    struct Aim {
        Vector2 at;
        const SceneObject* bubble = nullptr;
    };
    static std::vector<Aim> ShownAims();

private:
    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void LateUpdate() override;
    void SetPosition(Rect bounds, Vector2 position);
    void FitWidth(float most);
    // The height, in canvas units, at which the bubble stands on none of the controls that stand out over the club.
    float AboveCovers(float x, float y, Rect bubble, float unit);

    Ref<Button> _button;
    Ref<CanvasGroup> _mask;
    Ref<RectTransform> _tooltipRect;
    // As wide as its content, up to the band's width, or `_widest` where that is less.
    bool _fitsContent = false;
    float _widest = 0;
    // Stands above the club's tabs and the like rather than on them, its tip still towards what it points at.
    bool _clearsCovers = false;
    Vector2 _offset;
    Ref<SceneObject> _tip;

    Ref<PooledTooltip> _tooltip;
    Subscription _animation;
    // From the object it hangs from.
    Vector2 _aim;
    Rect _bounds;
    // Where what it stood clear of stood when it was placed.
    std::vector<Rect> _covers;
    bool _isVisible = false;
    bool _isHiding = false;
};

class TooltipObject : public TooltipObjectBase {
    REFLECTED(TooltipObject);

    void SetText(std::string_view text);

private:
    Ref<Text> _text;
};

// It also hides when any gesture ends.
class TooltipObjectChest : public TooltipObjectBase {
    REFLECTED(TooltipObjectChest);

    // A line of the bubble, and its number.
    struct Row {
        REFLECTED_RECORD(Row);

        // Whether it shows.
        bool Show(const TooltipChestData::Number& value) const;

        Ref<SceneObject> row;
        Ref<Text> number;
    };

    void SetData(const TooltipChestData& data);

private:
    void Update() override;

    Ref<Text> _headerLabel;
    Row _allManagers, _researchPoints;
    Row _atLeastLegendary, _atLeastEpic, _atLeastRare;
    Row _chanceForLegendary, _chanceForEpic, _chanceForRare;
    Ref<SceneObject> _atLeast, _chanceFor, _line1;
    std::int64_t _shownInFrame = 0;
};
