#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace Helvanta::UI {

class Window;

// Marks a part of a scene whose windows the UI service adopts. Its windows stay hidden until they are shown.
class WindowGroup : public Component {
    REFLECTED(WindowGroup);

    // For each child branch, the first window going down; windows inside a found window are its own.
    std::vector<Ref<Window>> GetWindows() const;

protected:
    void Awake() override;
};

// A part of a scene that is destroyed once its windows have been adopted.
class PurgeableUIHierarchy : public Component {
    REFLECTED(PurgeableUIHierarchy);

    void Purge() { Node().Destroy(); }
};

}  // namespace Helvanta::UI
