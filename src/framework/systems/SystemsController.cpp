#include "framework/systems/SystemsController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/log/BridgeLog.h"

void SystemsController::AddSystem(Component& system, const std::function<void()>& place) {
    const auto entry =
        std::make_shared<Entry>(&system, &dynamic_cast<ISystem&>(system), dynamic_cast<IUpdated*>(&system));
    _allSystems.push_back(entry);
    if (entry->updated) {
        _allUpdatedSystems.push_back(entry);
        SortUpdatedSystems();
    }
    if (place) place();
    if (_awaken) RunOnce(*entry, &Entry::awoken, &ISystem::AwakeSystem);
    if (_postAwaken) RunOnce(*entry, &Entry::postAwoken, &ISystem::PostAwakeSystem);
}

void SystemsController::AwakeSystems(const std::vector<Ref<Component>>& systems) {
    _awaken = _postAwaken = false;
    for (const Ref<Component>& system : systems) AddSystem(*system);
    RunPass(&Entry::awoken, &ISystem::AwakeSystem);
    _awaken = true;
    RunPass(&Entry::postAwoken, &ISystem::PostAwakeSystem);
    _postAwaken = true;
}

void SystemsController::RunOnce(Entry& entry, bool Entry::* done, void (ISystem::*step)()) {
    if (std::exchange(entry.*done, true) || !entry.component) return;
    Guarded(*entry.component, [&] { (entry.system->*step)(); });
}

void SystemsController::RunPass(bool Entry::* done, void (ISystem::*step)()) {
    const auto isDue = [done](const auto& entry) { return !(*entry.*done); };
    for (Entries::iterator next; (next = std::ranges::find_if(_allSystems, isDue)) != _allSystems.end();) {
        const std::shared_ptr<Entry> entry = *next;
        RunOnce(*entry, done, step);
    }
}

void SystemsController::SortUpdatedSystems() {
    std::erase_if(_allUpdatedSystems, [](const auto& entry) { return !entry->component; });
    std::ranges::stable_sort(_allUpdatedSystems, {},
                             [](const auto& entry) { return entry->updated->ExecutionOrder(); });
    _updateOrderChanged = true;
}

void SystemsController::UpdateSystems() {
    ++_updateCount;
    for (std::size_t next = 0; next < _allUpdatedSystems.size();) {
        _updateOrderChanged = false;
        const std::shared_ptr<Entry> entry = _allUpdatedSystems[next];
        const bool isDue = std::exchange(entry->lastUpdate, _updateCount) != _updateCount;
        if (isDue && entry->component && !entry->removed) {
            Guarded(*entry->component, [&] { entry->updated->UpdateSystem(); });
        }
        // Starting over after a change misses nobody, and the stamps keep anyone from ticking twice.
        next = _updateOrderChanged ? 0 : next + 1;
    }
}

void* SystemsController::GetSystem(const std::type_info& type, Systems::Caster cast) {
    const auto cached = _systemsCache.find(&type);
    if (cached != _systemsCache.end() && cached->second.component) return cached->second.system;
    const std::shared_ptr<Entry> entry = FirstMatch(cast);
    if (!entry) return nullptr;
    return (_systemsCache[&type] = {entry->component, cast(entry->component.Get())}).system;
}

std::shared_ptr<SystemsController::Entry> SystemsController::FirstMatch(Systems::Caster cast) const {
    const auto found =
        std::ranges::find_if(_allSystems, [&](const auto& entry) { return cast(entry->component.Get()); });
    return found == _allSystems.end() ? nullptr : *found;
}

std::vector<Ref<Component>> SystemsController::AllSystems() const {
    std::vector<Ref<Component>> systems;
    for (const auto& entry : _allSystems) {
        if (entry->component) systems.push_back(entry->component);
    }
    return systems;
}

void SystemsController::RemoveSystem(Systems::Caster cast) {
    const std::shared_ptr<Entry> entry = FirstMatch(cast);
    if (!entry) return;
    RunOnce(*entry, &Entry::removed, &ISystem::RemoveSystem);
    std::erase(_allSystems, entry);
    std::erase(_allUpdatedSystems, entry);
    _systemsCache.clear();
    _updateOrderChanged = true;
    if (entry->component) entry->component->Node().DestroyImmediate();
}

std::shared_ptr<SystemsController::Entry> SystemsController::NextToRemove() const {
    std::shared_ptr<Entry> next;
    for (const auto& entry : _allSystems) {
        if (entry->removed || !entry->component) continue;
        if (!next || entry->system->RemoveOrder() > next->system->RemoveOrder()) next = entry;
    }
    return next;
}

bool SystemsController::Clear(const std::function<bool()>& shouldPause) {
    if (std::exchange(_clearing, true)) return false;
    bool paused = false;
    for (std::shared_ptr<Entry> entry; !paused && (entry = NextToRemove());) {
        BridgeLog::Log("Removing: " + entry->component->ToString(), LogMessageType::GENERAL);
        RunOnce(*entry, &Entry::removed, &ISystem::RemoveSystem);
        paused = shouldPause && shouldPause();
    }
    _clearing = false;
    if (paused) return false;
    _systemsCache.clear();
    _allSystems.clear();
    _allUpdatedSystems.clear();
    return true;
}
