/*
 * Keeps the tree of scene objects, in which each object owns its children and components and
 * points back to its parent. Moving an object only marks it and those below; the world placement
 * is worked out when it is next read, parent first. Changes of activity and destruction settle the
 * flags of the affected tree before calling components, whose callbacks may change the tree again.
 * Destroyed trees go to the scene's graveyard, so plain pointers to them hold until cleanup.
 * Others learn of changes through counters, mark bits and alarms that ring once.
 */
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/PictureChanges.h"
#include "engine/scene/Scene.h"

// All but name and tag go through the setters, so values read from data are checked and announced
// as those set by code. Position, rotation and scale are the local ones.
DESCRIBE(SceneObject) {
    type.Base<Object>()
        .Field("name", &SceneObject::_name)
        .Field("tag", &SceneObject::_tag)
        .Property("layer", &SceneObject::Layer, &SceneObject::SetLayer)
        .Property("active", &SceneObject::ActiveSelf, &SceneObject::SetActive)
        .Property("position", &SceneObject::LocalPosition, &SceneObject::SetLocalPosition)
        .Property("rotation", &SceneObject::LocalRotation, &SceneObject::SetLocalRotation)
        .Property("scale", &SceneObject::LocalScale, &SceneObject::SetLocalScale);
}

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

SceneObject::~SceneObject() {
    if (Scene* scene = Engine::Find<Scene>()) {
        ++scene->_deaths;
        // The map is keyed by address: an entry left behind would pass its sleepers on to the next
        // object made at that address.
        if (_wakes) scene->_wakeOnChange.erase(this);
    }
}

std::uint64_t SceneObject::Deaths() {
    const Scene* scene = Engine::Find<Scene>();
    return scene ? scene->_deaths : 0;
}

std::uint64_t SceneObject::LayerChanges() {
    const Scene* scene = Engine::Find<Scene>();
    return scene ? scene->_layerChanges : 0;
}

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<SceneObject>& parent) {
    SceneObject& container = parent ? *parent : Scene::Top();
    // Added silently: the container's components hear of the child at the end, when its layer and
    // active flag are right.
    const Ref<SceneObject> object = &container.AddSilentChild(std::move(name));
    // Written directly, so that a new object does not count as a layer change.
    object->_layer = container._layer;
    object->RefreshActive();
    container.NotifyChildrenChanged();
    return object;
}

// Gives the object a bit among the scene's marks, or 0 without a scene. All watchers of one object
// share its bit and are counted, so each Watch needs one Unwatch.
unsigned SceneObject::Watch() {
    Scene* scene = Engine::Find<Scene>();
    if (!scene) return 0;
    if (_mark != 0) {
        ++scene->_markWatchers[_mark];
        return _mark;
    }
    // With no mark to reuse, the next number is the size of _markWatchers, which starts with an
    // entry for mark 0. A word of _marks holds 64 marks: when mark 64 brings the entries to 65, 1
    // * 64 < 65 adds the second word.
    if (scene->_freeMarks.empty()) {
        scene->_freeMarks.push_back(static_cast<unsigned>(scene->_markWatchers.size()));
        scene->_markWatchers.push_back(0);
        if (scene->_marks.size() * 64 < scene->_markWatchers.size()) scene->_marks.push_back(0);
    }
    _mark = scene->_freeMarks.back();
    scene->_freeMarks.pop_back();
    scene->_markWatchers[_mark] = 1;
    // What watches it has yet to look at it.
    SetMark();
    return _mark;
}

void SceneObject::Unwatch() {
    Scene* scene = Engine::Find<Scene>();
    // An object without a mark is turned away before the count is lowered, so the entry of mark 0
    // is never touched. The number is free for another object once the last watcher leaves.
    if (!scene || _mark == 0 || --scene->_markWatchers[_mark] != 0) return;
    scene->_freeMarks.push_back(std::exchange(_mark, 0));
}

std::span<const std::uint64_t> SceneObject::Marks() {
    // Mark 0, which an object without a scene to keep its mark has, is always set.
    static constexpr std::uint64_t Unwatched = 1;
    const Scene* scene = Engine::Find<Scene>();
    // The span looks straight into _marks, which may move when Watch adds a word, so it must not
    // be held across a Watch.
    return scene ? std::span(scene->_marks) : std::span(&Unwatched, 1);
}

void SceneObject::ClearMarks() {
    if (Scene* scene = Engine::Find<Scene>()) {
        std::ranges::fill(scene->_marks, 0);
        scene->_marks[0] = 1;
    }
}

void SceneObject::SetMark() const {
    // Mark 70 is bit 70 % 64 = 6 of word 70 / 64 = 1.
    if (Scene* scene = Engine::Find<Scene>(); scene && _mark < scene->_markWatchers.size())
        scene->_marks[_mark / 64] |= std::uint64_t(1) << (_mark % 64);
}

// MarkMoved turns back at an object that is marked as moved already, so a stale one above would
// swallow the news; hence the placement is read first. _wakes spares objects without sleepers the
// lookup in the map.
void SceneObject::WakeOnChange(Component& sleeper) {
    Scene* scene = Engine::Find<Scene>();
    if (!scene) return;
    // Placed, it and all above it are told of the next move.
    WorldMatrix();
    scene->_wakeOnChange[this].Wait(sleeper);
    _wakes = true;
}

void SceneObject::WakeSleepers() {
    _wakes = false;
    Scene* scene = Engine::Find<Scene>();
    if (!scene) return;
    const auto found = scene->_wakeOnChange.find(this);
    if (found == scene->_wakeOnChange.end()) return;
    // Taken out of the map before it rings, as a woken component may call WakeOnChange again and
    // so change the map.
    Alarm alarm = std::move(found->second);
    scene->_wakeOnChange.erase(found);
    alarm.Ring();
}

std::string SceneObject::Path() const { return RawParent() ? RawParent()->Path() + "/" + _name : _name; }

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw DataError("a layer is a number from 0 to 31");
    if (std::exchange(_layer, layer) == layer) return;
    if (_mark != 0) SetMark();
    if (Scene* scene = Engine::Find<Scene>()) ++scene->_layerChanges;
}

void SceneObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (const auto& child : _children) child->SetLayerRecursively(layer);
}

// Below an inactive parent only _activeSelf changes: RefreshActive then finds the same result as
// before, and no component hears of it.
void SceneObject::SetActive(bool active) {
    if (std::exchange(_activeSelf, active) == active) return;
    Repaint();
    RefreshActive();
}

// A frame in which a window opens marks a few thousand places; beyond that, while nothing takes the marks (frames
// that are not drawn), only which pictures were marked is kept.
void SceneObject::MarkPicture(unsigned picture, std::uint32_t place) {
    constexpr std::size_t MostPlaces = 8192;
    PictureChanges::Note(picture);
    const std::size_t word = picture / 64;
    if (word >= pictureMarks.size()) pictureMarks.resize(word + 1);
    pictureMarks[word] |= std::uint64_t(1) << (picture % 64);
    pictureMarked = true;
    if (placesLost) return;
    const std::pair mark(picture, place);
    // Only the last entry is compared, which catches the same place marked several times in a row.
    // Other duplicates can stay in the list.
    if (!placesMarked.empty() && placesMarked.back() == mark) return;
    // When the list is full it is emptied, and placesLost keeps it empty. Whoever reads it must
    // then take the places as unknown, not as none.
    if (placesMarked.size() == MostPlaces) {
        placesLost = true;
        placesMarked.clear();
        return;
    }
    placesMarked.push_back(mark);
}

// All flags are right before any component hears of it.
void SceneObject::RefreshActive() {
    std::vector<Component*> affected;
    SpreadActive(affected);
    for (Component* component : affected) component->Reconcile();
}

void SceneObject::SpreadActive(std::vector<Component*>& affected) {
    const bool active = _activeSelf && _parent && _parent->_activeInHierarchy;
    // If the result stays the same, nothing below can differ through it, so the whole subtree is
    // skipped.
    if (std::exchange(_activeInHierarchy, active) == active) return;
    if (_wakes) WakeSleepers();
    for (const auto& component : _components) affected.push_back(component.get());
    for (const auto& child : _children) child->SpreadActive(affected);
}

// Only lists the object; it dies in Scene::CleanUp. The list holds a Ref, so an object that is
// gone by then is passed over.
void SceneObject::Destroy() { Engine::Get<Scene>()._doomedObjects.emplace_back(this); }

void SceneObject::DestroyImmediate() {
    // Callbacks of the dying tree may ask for its destruction again.
    if (_dying) return;
    // Callbacks may add to the dying tree, so go round until nothing new turns up.
    std::vector<SceneObject*> dying;
    std::vector<Component*> components;
    for (bool more = true; more;) {
        MarkDying(dying);
        // Components from `first` on are new in this round. With three at the start, first is 0;
        // if a callback adds one, the next round has first 3 and handles only the fourth. A round
        // that finds none ends the loop.
        const std::size_t first = components.size();
        for (Component* component : ComponentsBelow()) {
            if (!std::exchange(component->_dying, true)) components.push_back(component);
        }
        // Two loops, so that all of this round are reconciled before the first RunDestroy.
        for (std::size_t i = first; i < components.size(); ++i) components[i]->Reconcile();
        for (std::size_t i = first; i < components.size(); ++i) components[i]->RunDestroy();
        more = components.size() > first;
    }
    // Before and after, as those told of an end may look at objects that are still to end.
    Scene& scene = Engine::Get<Scene>();
    ++scene._deaths;
    for (Component* component : components) component->EndLife();
    for (SceneObject* object : dying) {
        object->_activeInHierarchy = false;
        object->EndLife();
    }
    ++scene._deaths;

    SceneObject& parent = *_parent;
    // The tree is parked and not freed, since the call may come from one of its own components and
    // plain pointers to it may still be in use. Detach clears _parent, so the parent is noted
    // before.
    scene._graveyard.push_back(Detach());
    parent.NotifyChildrenChanged();
}

// Goes on below objects that are marked already, as a callback may have added children to them.
void SceneObject::MarkDying(std::vector<SceneObject*>& dying) {
    if (!std::exchange(_dying, true)) dying.push_back(this);
    for (const auto& child : _children) child->MarkDying(dying);
}

// Scene looks for kept objects among the roots only, so the object leaves its parent first and
// keeps its place in the world.
void SceneObject::KeepAcrossScenes() {
    SetParent(nullptr, true);
    Engine::Get<Scene>()._kept.emplace_back(this);
}

bool SceneObject::IsPrototype() const { return IsChildOf(*Engine::Get<Scene>()._prototypes); }

void SceneObject::SetParent(const Ref<SceneObject>& parent, bool keepWorldPlacement) {
    MoveUnder(parent ? *parent : Scene::Top(), keepWorldPlacement);
}

void SceneObject::MoveUnder(SceneObject& parent, bool keepWorldPlacement) {
    // What is being destroyed stays where it is: a pool cannot rescue it.
    if (&parent == _parent || _dying) return;
    if (parent.IsChildOf(*this)) throw std::invalid_argument(fmt::format("{} cannot be put below itself", Path()));

    SceneObject& previous = *_parent;
    if (keepWorldPlacement) {
        // Worked out before Detach, while the object's world placement still comes from its old
        // parent.
        const Vector3 parentScale = parent.WorldScale();
        const Vector3 scale = WorldScale();
        _position = parent.InverseTransformPoint(Position());
        _rotation = glm::inverse(parent.Rotation()) * Rotation();
        // A world scale of 6 becomes 3 under a parent scaled by 2. Under a parent scaled by 0 no
        // local scale could restore it, so the object keeps the one it has.
        for (int axis = 0; axis < 3; ++axis)
            _scale[axis] = parentScale[axis] == 0 ? _scale[axis] : scale[axis] / parentScale[axis];
    }
    parent._children.push_back(Detach());
    _parent = &parent;
    // Needed even if the local values stayed the same, as the world placement now builds on
    // another parent.
    MarkMoved();

    for (Component* component : ComponentsBelow()) {
        // Whoever let it rest no longer looks after it.
        component->SetResting(false);
        if (component->_awake && !component->_dying) Guarded(*component, [&] { component->OnParentChanged(); });
    }
    RefreshActive();
    previous.NotifyChildrenChanged();
    parent.NotifyChildrenChanged();
}

// Passes ownership to the caller: if the result is dropped, the whole tree is freed. The object
// must have a parent, and SiblingIndex needs it, so _parent is cleared last.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    auto& siblings = _parent->_children;
    const auto self = siblings.begin() + SiblingIndex();
    std::unique_ptr<SceneObject> owner = std::move(*self);
    siblings.erase(self);
    _parent = nullptr;
    return owner;
}

void SceneObject::NotifyChildrenChanged() {
    // By index, with the size read anew each time, as a callback may add a component and move the
    // storage of the vector.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& component = *_components[i];
        if (component._awake && !component._dying) Guarded(component, [&] { component.OnChildrenChanged(); });
    }
}

void SceneObject::NotifyVisibility(bool visible) {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& component = *_components[i];
        if (!component._awake || component._dying) continue;
        Guarded(component, [&] { visible ? component.OnBecameVisible() : component.OnBecameInvisible(); });
    }
}

// An object counts as a child of itself. MoveUnder relies on this to refuse an object as its own
// parent.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsChildOf(ancestor));
}

// A bad index throws std::out_of_range; a negative one turns into a huge number in the cast and is
// caught too.
SceneObject& SceneObject::Child(int index) const { return *_children.at(static_cast<std::size_t>(index)); }

std::vector<Ref<SceneObject>> SceneObject::Children() const {
    std::vector<Ref<SceneObject>> children;
    children.reserve(_children.size());
    for (const auto& child : _children) children.emplace_back(child.get());
    return children;
}

Ref<SceneObject> SceneObject::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (const auto& child : _children) {
        if (child->_name != path.substr(0, slash)) continue;
        if (slash == path.npos) return child.get();
        // Does not settle for the first child of that name: if only the second of two children "A"
        // has a "B", "A/B" still finds it.
        if (Ref<SceneObject> found = child->Find(path.substr(slash + 1))) return found;
    }
    return {};
}

// Breadth first, so a match on a nearer level wins over a deeper one. The queue grows while it is
// read, hence the index.
Ref<SceneObject> SceneObject::FindDescendant(std::string_view name) const {
    std::vector<const SceneObject*> queue{this};
    for (std::size_t next = 0; next < queue.size(); ++next) {
        for (const auto& child : queue[next]->_children) {
            if (child->_name == name) return child.get();
            queue.push_back(child.get());
        }
    }
    return {};
}

int SceneObject::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<SceneObject>::get) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    const auto from = siblings.begin() + SiblingIndex();
    const auto to = siblings.begin() + std::clamp(index, 0, _parent->ChildCount() - 1);
    if (from == to) return;
    // Moves one object and keeps the order of the rest. In A B C D, moving A to 2 gives B C A D,
    // and moving D to 1 gives A D B C.
    from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
    _parent->NotifyChildrenChanged();
}

void SceneObject::SetLocalPosition(Vector3 position) {
    if (std::exchange(_position, position) != position) MarkMoved();
}

void SceneObject::SetLocalRotation(Quaternion rotation) {
    if (std::exchange(_rotation, rotation) != rotation) MarkMoved();
}

void SceneObject::SetLocalScale(Vector3 scale) {
    if (std::exchange(_scale, scale) != scale) MarkMoved();
}

// Below a moved object all are marked already: none can be brought up to date before its parent is. A picture is
// told even so, since it may have read the local placement of an object below a moved one.
void SceneObject::MarkMoved() {
    Repaint();
    if (_wakes) WakeSleepers();
    // The mark stays until PlaceInWorld clears it, so several moves before the next read walk the
    // subtree only once.
    if (std::exchange(_moved, true)) return;
    if (_mark != 0) SetMark();
    for (const auto& child : _children) child->MarkMoved();
}

void SceneObject::PlaceInWorld() const {
    _world = Math::Compose(_position, _rotation, _scale);
    _worldRotation = _rotation;
    if (_parent) {
        // WorldMatrix() brings the parent up to date, which the direct read of its _worldRotation
        // on the next line relies on. The order matters.
        _world = _parent->WorldMatrix() * _world;
        _worldRotation = _parent->_worldRotation * _rotation;
    }
    _moved = false;
    // Goes up when the placement is worked out anew, not at the move itself.
    ++_placementVersion;
}

// Multiplies axis by axis and leaves rotations out, so below a turned parent with uneven scale it
// is only an approximation.
Vector3 SceneObject::WorldScale() const { return _parent ? _parent->WorldScale() * _scale : _scale; }

void SceneObject::SetPosition(Vector3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quaternion rotation) {
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

// Level by level and not by the inverse matrix, which a scale of zero on one axis (any flat widget) would spoil.
Vector3 SceneObject::InverseTransformPoint(Vector3 world) const {
    // Undoes one level after the parents have undone theirs. With position 1, scale 2 and no
    // rotation, 5 becomes (5 - 1) / 2 = 2. On an axis with scale 0 the result is 0.
    Vector3 local = glm::inverse(_rotation) * ((_parent ? _parent->InverseTransformPoint(world) : world) - _position);
    for (int axis = 0; axis < 3; ++axis) local[axis] = _scale[axis] == 0 ? 0 : local[axis] / _scale[axis];
    return local;
}

// Tells nobody and leaves the active flag alone; that is up to the caller. The reference survives
// growth of _children, which holds pointers.
SceneObject& SceneObject::AddSilentChild(std::string name) {
    SceneObject& child = *_children.emplace_back(new SceneObject(std::move(name)));
    child._parent = this;
    return child;
}

Component& SceneObject::AddSilentComponent(std::unique_ptr<Component> component) {
    component->_node = this;
    return *_components.emplace_back(std::move(component));
}

void SceneObject::Attach(std::unique_ptr<Component> component) { AddSilentComponent(std::move(component)).Reconcile(); }

Ref<Component> SceneObject::AddComponent(const ClassType& type) {
    if (!type.Is<Component>()) throw DataError(type.Name() + " is not a component");
    std::unique_ptr<Component> component(static_cast<Component*>(type.Create().release()));
    // Taken before the component is handed over, as waking it runs its callbacks.
    Ref<Component> added = component.get();
    Attach(std::move(component));
    return added;
}

Ref<Component> SceneObject::GetComponent(const ClassType& type) const {
    for (const auto& component : _components) {
        if (component->GetType().DerivesFrom(type)) return component.get();
    }
    return {};
}

// The walk behind First, Matches and ComponentsBelow: own components first, then up or down, until
// a visit returns true. The starting object is visited even if inactive, and so are all parents.
// visit must not change the tree, as the loops run over the live vectors.
template <class Visit>
bool SceneObject::AnyComponent(Reach reach, bool includeInactive, const Visit& visit) const {
    for (const auto& component : _components) {
        if (visit(component.get())) return true;
    }
    if (reach == Reach::Parents) return _parent && _parent->AnyComponent(reach, true, visit);
    if (reach == Reach::Self) return false;
    for (const auto& child : _children) {
        if ((includeInactive || child->_activeSelf) && child->AnyComponent(reach, includeInactive, visit)) return true;
    }
    return false;
}

void* SceneObject::First(Reach reach, bool includeInactive, Cast cast) const {
    void* found = nullptr;
    // The last cast decides: found is the first match, or null if the walk ran to its end.
    AnyComponent(reach, includeInactive, [&](Component* component) { return (found = cast(component)) != nullptr; });
    return found;
}

std::vector<void*> SceneObject::Matches(Reach reach, bool includeInactive, Cast cast) const {
    std::vector<void*> matches;
    AnyComponent(reach, includeInactive, [&](Component* component) {
        if (void* match = cast(component)) matches.push_back(match);
        return false;
    });
    return matches;
}

// A list of its own, so callers can run callbacks over it that change the tree.
std::vector<Component*> SceneObject::ComponentsBelow() const {
    std::vector<Component*> components;
    AnyComponent(Reach::Children, true, [&](Component* component) {
        components.push_back(component);
        return false;
    });
    return components;
}
