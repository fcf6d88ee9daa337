#include "ui/window/DialogRequests.h"

#include <fmt/format.h>

#include "framework/log/BridgeLog.h"
#include "ui/window/UIWindow.h"

std::string OpenDialogVO::WindowName() const { return WindowPrefab ? WindowPrefab->Name() : ""; }

void UIVoModel::SaveDialogVo(OpenDialogVO vo, bool addOnTop) {
    const std::string name = vo.WindowName();
    if (vo.CloseIfDuplicated && std::ranges::count(_vos, vo.PropertiesVO, &OpenDialogVO::PropertiesVO) > 0) {
        while (Holds(name)) RemoveDialogVo(name);
    }
    // Requests are values, so the same window with the very same data is what counts as the same request.
    const auto isSame = [&](const OpenDialogVO& queued) {
        return vo.PropertiesVO && queued.PropertiesVO == vo.PropertiesVO && queued.WindowPrefab == vo.WindowPrefab;
    };
    if (std::erase_if(_vos, isSame) > 0) {
        BridgeLog::LogWarning(fmt::format("DialogVO for '{}' will be override!", name), LogMessageType::UI_SYSTEM);
    }
    _vos.insert(addOnTop ? _vos.end() : _vos.begin(), std::move(vo));
}

void UIVoModel::RemoveDialogVo(const std::string& name) {
    const auto found = std::ranges::find(_vos, name, &OpenDialogVO::WindowName);
    if (found == _vos.end()) return;
    // Released only once the queue is whole again: see Clear.
    const OpenDialogVO removed = std::move(*found);
    _vos.erase(found);
    for (const std::string& other : removed.BoundVOs) RemoveDialogVo(other);
}

void UIVoModel::Clear() {
    // Letting a request go may release its data, and data that pays out what it holds can lead to a window being
    // asked for at once; that request joins the emptied queue instead of one that is in the middle of clearing.
    std::exchange(_vos, {});
}

std::optional<OpenDialogVO> UIVoModel::GetNextDialogVo(bool remove) {
    if (_vos.empty()) {
        BridgeLog::LogError("UIModel doesn't contain any data!", LogMessageType::UI_SYSTEM);
        return {};
    }
    OpenDialogVO top = _vos.back();
    if (remove) _vos.pop_back();
    return top;
}

bool UIVoModel::Holds(const std::string& name) const {
    return std::ranges::count(_vos, name, &OpenDialogVO::WindowName) > 0;
}
