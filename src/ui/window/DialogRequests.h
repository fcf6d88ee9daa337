#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Template.h"
#include "ui/binding/MediatorData.h"
#include "ui/window/OverlaySetting.h"

class UIWindow;

// A request to show a window.
struct OpenDialogVO {
    Template<UIWindow> WindowPrefab;
    // Handed to the mediator; may be null.
    std::shared_ptr<MediatorData> PropertiesVO;
    bool Animate = true;
    // On an exclusive layer, pushes the window on top aside; that one comes back unless CloseRemoveLast is set.
    bool ForceShow = false;
    bool CloseRemoveLast = false;
    bool PauseInput = true;
    // Asking for the window that is on top closes it, and earlier requests for the same window are dropped.
    bool CloseIfDuplicated = false;
    // Names of windows whose requests leave the queue with this one.
    std::vector<std::string> BoundVOs;
    // What the layer draws behind the window for this one show, in place of what its template says.
    std::optional<OverlayMode> Overlay;

    // The name of the window; empty without a template.
    std::string WindowName() const;
};

struct CloseDialogVO {
    std::string DialogName;
    bool Animate = true;
};

struct OpenDialogGameEvent {
    ::OpenDialogVO OpenDialogVO;
};

struct CloseDialogGameEvent {
    ::CloseDialogVO CloseDialogVO;
};

// A queue of requests that is served from the top. A request is out of the queue before its data is let go.
class UIVoModel {
public:
    void SaveDialogVo(OpenDialogVO vo, bool addOnTop);
    // Removes the lowest request for that window, and those bound to it.
    void RemoveDialogVo(const std::string& name);
    bool HasNextDialogVo() const { return !_vos.empty(); }
    std::optional<OpenDialogVO> GetNextDialogVo(bool remove);
    void Clear();

    // Bottom first.
    const std::vector<OpenDialogVO>& Vos() const { return _vos; }

private:
    bool Holds(const std::string& name) const;

    std::vector<OpenDialogVO> _vos;
};
