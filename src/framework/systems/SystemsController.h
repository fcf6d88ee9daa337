#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/systems/Systems.h"

// The list of systems behind Systems: who is awake, who ticks when, and who goes first. Systems may come and go during
// any of its passes, and what one of them throws is logged without holding up the others.
class SystemsController {
public:
    // Lists it, lets `place` put its object into the scene, and wakes it if the start-up passes are over.
    void AddSystem(Component& system, const std::function<void()>& place = {});
    // Adds them all, then runs both start-up passes over those that have not had them.
    void AwakeSystems(const std::vector<Ref<Component>>& systems);
    void UpdateSystems();
    void SortUpdatedSystems();

    void* GetSystem(const std::type_info& type, Systems::Caster cast);
    std::vector<Ref<Component>> AllSystems() const;

    void RemoveSystem(Systems::Caster cast);
    // Removes the systems, highest RemoveOrder first; all stay reachable until the last is removed. When `shouldPause`
    // says so after one of them, it returns false, and the next call goes on from there.
    bool Clear(const std::function<bool()>& shouldPause = {});

private:
    struct Entry {
        Ref<Component> component;
        ISystem* system;
        IUpdated* updated;
        bool awoken = false;
        bool postAwoken = false;
        bool removed = false;
        unsigned lastUpdate = 0;
    };
    struct Answer {
        Ref<Component> component;
        void* system;
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    static void RunOnce(Entry& entry, bool Entry::* done, void (ISystem::*step)());
    void RunPass(bool Entry::* done, void (ISystem::*step)());
    std::shared_ptr<Entry> FirstMatch(Systems::Caster cast) const;
    std::shared_ptr<Entry> NextToRemove() const;

    bool _awaken = false;
    bool _postAwaken = false;
    bool _clearing = false;
    bool _updateOrderChanged = false;
    unsigned _updateCount = 0;
    std::unordered_map<const std::type_info*, Answer> _systemsCache;
    Entries _allSystems;
    Entries _allUpdatedSystems;
};
