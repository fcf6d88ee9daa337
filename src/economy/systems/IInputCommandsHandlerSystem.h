#pragma once

// What gestures can ask of the game.
class IInputCommandsHandlerSystem {
public:
    virtual ~IInputCommandsHandlerSystem() = default;

    // Both tell whether it happened. `step` is -1 or +1.
    virtual bool TrySelectLine(int index) = 0;
    virtual bool TrySwitchSite(int step) = 0;
    virtual int SelectedLineIndex() const = 0;
    // The distance between neighbouring sites.
    virtual int AssemblySiteOffset() const = 0;
};
