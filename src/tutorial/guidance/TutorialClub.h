#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "economy/elements/AssemblyElementId.h"
#include "engine/core/async/Task.h"
#include "world/input/KeyFunction.h"

class AssemblyCompany;
class AssemblyElement;
class AssemblyLine;
class AssemblySite;
class Camera;
class Objective;

// The game as the tutorial reads it. A lookup throws when the content lacks what a scenario relies on.
namespace TutorialClub {

// All that a player does within one club.
inline constexpr KeyFunction UsualGestures =
    KeyFunction::Select | KeyFunction::Raycast | KeyFunction::MoveCamera | KeyFunction::Zoom;
inline constexpr KeyFunction AllButSwitchingSite = KeyFunction::All & ~KeyFunction::SwitchSite;

void AllowGestures(KeyFunction gestures);

// False while a reload has torn the club down.
bool HasCompany();
AssemblyCompany& Company();
AssemblySite& FirstSite();
// Of the first site.
AssemblyLine& Line(int index);
AssemblyElement& Element(const AssemblyElementId& id);
// A stage still for sale that the club's cash pays for: its NEW STAGE button takes a tap.
bool CanBuy(const AssemblyLine& line);

// Among those of the rank; null when it has none such.
std::shared_ptr<Objective> FindObjective(std::string_view id);
template <class T = Objective>
std::shared_ptr<T> GetObjective(std::string_view id) {
    if (auto objective = std::dynamic_pointer_cast<T>(FindObjective(id))) return objective;
    throw std::out_of_range("The tutorial needs the objective " + std::string(id));
}
bool IsOnShow(const std::shared_ptr<Objective>& objective);

Ref<Camera> WorldCamera();
// Ends when the camera has arrived.
Task<> Focus(const AssemblyElementId& id, bool moveSideways, bool zoom);

}  // namespace TutorialClub
