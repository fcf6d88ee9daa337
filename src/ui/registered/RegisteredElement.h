#pragma once

#include "ui/registered/IRegisteredElement.h"

class Graphic;
class RaycastDispatcher;
class ScrollView;
class Selectable;

// Drives the widgets that its template lists.
class MultiButtonRegisteredElement : public IRegisteredElement {
    REFLECTED(MultiButtonRegisteredElement);

protected:
    void SetInteractive(bool interactive) override;

    std::vector<Ref<Graphic>> _graphics;
    std::vector<Ref<Selectable>> _selectables;
    Ref<RaycastDispatcher> _dispatcher;

private:
    // A control that the game had disabled stays so when the tutorial lets go.
    std::vector<Ref<Selectable>> _disabled;
};

// Drives the control or the world collider on its own object.
class RegisteredElement : public MultiButtonRegisteredElement {
    REFLECTED(RegisteredElement);

private:
    void SetInteractive(bool interactive) override;
};

// Keeps a scroll view, by default the one on its own object, from being moved.
class RegisteredScrollRectView : public IRegisteredElement {
    REFLECTED(RegisteredScrollRectView);

private:
    void SetInteractive(bool interactive) override;

    Ref<ScrollView> _scrollRect;
    // The view's own, horizontal and vertical.
    std::optional<std::pair<bool, bool>> _directions;
};
