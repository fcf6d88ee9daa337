#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class AssemblyLine;
class AssemblySite;
class SceneObject;

// Opens the windows of a stage, the bar and the vault, with their data gathered from the current company.
namespace ProductionWindows {

// What the camera shows while the window is open.
struct Framing {
    Ref<SceneObject> target;
    Vector3 offset;
    // Where on the screen the target lies, in fractions from the bottom left.
    Vector2 screenPosition{0.5f, 0.7f};
};

// A tap on a stage goes through AssemblySiteSystem::TrySelectLine, which ends here.
void OpenLineWindow(AssemblyLine& line, const Framing& framing);
void OpenTrainWindow(AssemblySite& site, const Framing& framing);
void OpenCraneWindow(AssemblySite& site, const Framing& framing);
// The whole site at a glance.
void OpenOverviewWindow();

// Whether the stage, bar or vault window is on its way in.
bool IsAnySlidingIn();

}  // namespace ProductionWindows
