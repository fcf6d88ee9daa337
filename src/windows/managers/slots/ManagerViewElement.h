#pragma once

#include "economy/managers/ManagerId.h"
#include "engine/scene/Component.h"

class Button;
class Image;
class Manager;
class Text;

// A compact row about the manager who is active on an element, for the overview.
class ManagerViewElement : public Component {
    REFLECTED(ManagerViewElement);

    enum class DescriptionState { Hired, Free, Stats, None };

    // The text key that describes a bonus; empty for those that have none.
    static std::string TypeToDescription(ManagerBonusType bonusType);

    // The manager may be null. A manager's row tells what the manager's kind does.
    void SetManager(Manager* manager, DescriptionState state, std::string_view headerTextTranslated,
                    std::function<void(Manager&)> detailsClickCallback);

private:
    void ShowName();
    void ShowDescription(std::string_view key);

    Ref<Button> _detailsButton;
    Ref<Button> _assignButton;
    Ref<Button> _freeButton;
    Ref<SceneObject> _statsPanel;
    Ref<Text> _assemblyNameLabel;
    Ref<Text> _boosterDescription;
    Ref<Text> _nameRankLabel;
    Ref<Image> _portrait;
    Ref<Manager> _bindedManager;
    DisposableGroup _managerDisposables;
};
