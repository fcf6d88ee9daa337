/*
 * Adds the user interface's component types to a registry, with one Add call for each type.
 */
#include "engine/ui/WidgetTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CrossesScreenEdge.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Scrollbar.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/GridLayout.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LinearLayout.h"

// A new widget needs its header above, because Add takes the class as a template argument, and a
// line of its own here. Selectable and UiComponent, which the controls build on, are not in the
// list: a base does not stand in for the classes derived from it, nor they for it.
void RegisterWidgetTypes(TypeRegistry& types) {
    types.Add<RectTransform>();
    types.Add<Canvas>();
    types.Add<CanvasGroup>();
    types.Add<Mask>();
    types.Add<HitArea>();
    types.Add<CrossesScreenEdge>();
    types.Add<Image>();
    types.Add<Button>();
    types.Add<Toggle>();
    types.Add<Slider>();
    types.Add<Scrollbar>();
    types.Add<ScrollView>();
    types.Add<InputField>();
    types.Add<LayoutElement>();
    types.Add<RowLayout>();
    types.Add<ColumnLayout>();
    types.Add<GridLayout>();
    types.Add<Text>();
}
