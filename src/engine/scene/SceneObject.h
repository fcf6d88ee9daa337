#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Component;

// A named node of the scene's tree, with a place in the world, ordered children and components. The scene owns it;
// hold it by Ref. Once destroyed it is dead to every Ref, but its memory lasts until the end of the frame.
class SceneObject final : public Object {
    REFLECTED(SceneObject);

    // A new, active object; without a parent it is a root of the current scene.
    static Ref<SceneObject> Create(std::string name, const Ref<SceneObject>& parent = {});
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // "Root/Child/This".
    std::string Path() const;
    std::string ToString() const override { return Path(); }
    const std::string& Tag() const { return _tag; }
    // 0 to 31; cameras and raycasts pick layers by a mask of bits.
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // At the end of this frame, or now. Both take the children along.
    void Destroy();
    void DestroyImmediate();
    // Makes it a root that survives changes of scene.
    void KeepAcrossScenes();
    // Goes up whenever objects die, so that what keeps plain pointers to objects knows when to check them again.
    static std::uint64_t Deaths();
    // Goes up whenever an object changes layer.
    static std::uint64_t LayerChanges();
    // Part of a template: there to be read and cloned, and never woken.
    bool IsPrototype() const;

    // The tree
    Ref<SceneObject> Parent() const { return RawParent(); }
    // For walks that keep nothing.
    SceneObject* RawParent() const { return _parent && _parent->_parent ? _parent : nullptr; }
    // Goes last among the new siblings. It keeps its local placement, unless asked to keep that in the world.
    void SetParent(const Ref<SceneObject>& parent, bool keepWorldPlacement = false);
    // True for itself as well.
    bool IsChildOf(const SceneObject& ancestor) const;
    int ChildCount() const { return static_cast<int>(_children.size()); }
    SceneObject& Child(int index) const;
    // A snapshot, so the tree may change while it is walked.
    std::vector<Ref<SceneObject>> Children() const;
    // By "Child/Grandchild".
    Ref<SceneObject> Find(std::string_view path) const;
    // The descendant of that name that lies least deep.
    Ref<SceneObject> FindDescendant(std::string_view name) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(_parent->ChildCount() - 1); }

    // Placement in the parent
    const Vector3& LocalPosition() const { return _position; }
    const Quaternion& LocalRotation() const { return _rotation; }
    const Vector3& LocalScale() const { return _scale; }
    Vector3 LocalEulerAngles() const { return Math::EulerAngles(_rotation); }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalScale(Vector3 scale);
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Math::Euler(degrees)); }

    // Placement in the world
    const Matrix& WorldMatrix() const {
        if (_moved) PlaceInWorld();
        return _world;
    }
    Vector3 Position() const { return WorldMatrix()[3]; }
    Quaternion Rotation() const {
        WorldMatrix();
        return _worldRotation;
    }
    Vector3 EulerAngles() const { return Math::EulerAngles(Rotation()); }
    Vector3 WorldScale() const;
    Vector3 Right() const { return Rotation() * Math::Right; }
    Vector3 Up() const { return Rotation() * Math::Up; }
    Vector3 Forward() const { return Rotation() * Math::Forward; }
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetEulerAngles(Vector3 degrees) { SetRotation(Math::Euler(degrees)); }
    void LookAt(Vector3 point, Vector3 up = Math::Up) { SetRotation(Math::LookRotation(point - Position(), up)); }
    Vector3 TransformPoint(Vector3 local) const { return WorldMatrix() * Vector4(local, 1); }
    Vector3 InverseTransformPoint(Vector3 world) const;
    // Changes whenever the world matrix does, so that what is derived from it can be cached.
    unsigned PlacementVersion() const {
        WorldMatrix();
        return _placementVersion;
    }

    // A watched object has a mark that is set whenever it is marked as moved (itself or any parent) or changes layer,
    // so that a walk over many objects can pass over those that kept still without reading them. Watching again
    // shares the mark; each Watch is ended by one Unwatch. The culling is the one that reads and clears the marks.
    unsigned Watch();
    void Unwatch();
    // A bit for each mark, set or not.
    static std::span<const std::uint64_t> Marks();

    // Wakes a sleeping component (see Component::Sleep) once the object or one above it moves or gets another parent,
    // turns active or inactive, or a component of the object is enabled or disabled. Once: it waits again if it falls
    // asleep again.
    void WakeOnChange(Component& sleeper);
    static bool Marked(std::span<const std::uint64_t> marks, unsigned mark) {
        return (marks[mark / 64] >> (mark % 64) & 1) != 0;
    }
    static void ClearMarks();

    // A kept picture that shows the object (a canvas's painting) hears of every move, showing or hiding of it, and of
    // every change that its components say makes it look different: the object carries the picture's number, 0 for
    // none, and its place in the picture's walk, and each such change marks both for whoever keeps the pictures.
    void ShowInPicture(unsigned picture, std::uint32_t place) {
        _picture = picture;
        _pictureNode = place;
    }
    void Repaint() const {
        if (_picture != 0) MarkPicture(_picture, _pictureNode);
    }
    static void MarkPicture(unsigned picture, std::uint32_t place);
    // Visits each mark with the picture's number and the place in it, and clears the marks; a place of NoPlace stands
    // for the whole picture. A number may come more than once.
    static constexpr std::uint32_t NoPlace = ~std::uint32_t(0);
    template <class Visit>
    static void TakePictureMarks(const Visit& visit) {
        if (!pictureMarked) return;
        pictureMarked = false;
        if (!placesLost) {
            for (const auto& [picture, place] : placesMarked) visit(picture, place);
        }
        placesMarked.clear();
        for (std::size_t word = 0; word < pictureMarks.size(); ++word) {
            for (std::uint64_t bits = std::exchange(pictureMarks[word], 0); bits != 0; bits &= bits - 1) {
                if (placesLost)
                    visit(static_cast<unsigned>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits))), NoPlace);
            }
        }
        placesLost = false;
    }

    // Components. T is a class or an interface. One added to an active object wakes at once.
    template <class T>
    Ref<T> AddComponent() {
        auto component = std::make_unique<T>();
        Ref<T> added = component.get();
        Attach(std::move(component));
        return added;
    }
    Ref<Component> AddComponent(const ClassType& type);
    template <class T>
    Ref<T> GetOrAddComponent() {
        T* present = RawComponent<T>();
        return present ? present : AddComponent<T>();
    }
    template <class T>
    Ref<T> GetComponent() const {
        return RawComponent<T>();
    }
    // For walks that keep nothing.
    template <class T>
    T* RawComponent() const {
        return static_cast<T*>(First(Reach::Self, true, &CastTo<T>));
    }
    // These start with the object itself. The search upwards never skips inactive objects.
    template <class T>
    Ref<T> GetComponentInParent() const {
        return static_cast<T*>(First(Reach::Parents, true, &CastTo<T>));
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(First(Reach::Children, includeInactive, &CastTo<T>));
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return All<T>(Reach::Self, true);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInParent() const {
        return All<T>(Reach::Parents, true);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return All<T>(Reach::Children, includeInactive);
    }
    // The first that is of the class or derives from it.
    Ref<Component> GetComponent(const ClassType& type) const;
    std::span<const std::unique_ptr<Component>> Components() const { return _components; }

    // For the renderer: tells the components that the object came into view or left it.
    void NotifyVisibility(bool visible);

private:
    friend class Component;
    friend class Scene;
    friend class TemplateBuilder;
    friend class TreeCloner;

    enum class Reach { Self, Parents, Children };
    using Cast = void* (*)(Object*);

    explicit SceneObject(std::string name);

    template <class T>
    static void* CastTo(Object* component) {
        return const_cast<std::remove_const_t<T>*>(dynamic_cast<T*>(component));
    }
    template <class T>
    std::vector<Ref<T>> All(Reach reach, bool includeInactive) const {
        std::vector<Ref<T>> found;
        for (void* match : Matches(reach, includeInactive, &CastTo<T>)) found.emplace_back(static_cast<T*>(match));
        return found;
    }
    void* First(Reach reach, bool includeInactive, Cast cast) const;
    std::vector<void*> Matches(Reach reach, bool includeInactive, Cast cast) const;
    // Visits components until `visit` answers true.
    template <class Visit>
    bool AnyComponent(Reach reach, bool includeInactive, const Visit& visit) const;
    std::vector<Component*> ComponentsBelow() const;

    // Building a tree that nothing has been told of yet.
    SceneObject& AddSilentChild(std::string name);
    Component& AddSilentComponent(std::unique_ptr<Component> component);

    void Attach(std::unique_ptr<Component> component);
    void MoveUnder(SceneObject& parent, bool keepWorldPlacement);
    std::unique_ptr<SceneObject> Detach();
    void NotifyChildrenChanged();
    void RefreshActive();
    void SpreadActive(std::vector<Component*>& affected);
    void MarkDying(std::vector<SceneObject*>& dying);
    void MarkMoved();
    void SetMark() const;
    void WakeSleepers();
    // Works out the world matrix and turn anew.
    void PlaceInWorld() const;

    // What a frame reads of many objects comes first and together: the culling looks at the layer and placement of
    // each drawable's object that moved, a figure's pose reads whether its joints are active and where they are, and
    // the walks of the tree read the children and components.
    int _layer = 0;
    mutable bool _moved = true;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _dying = false;
    // Something sleeps until it changes.
    bool _wakes = false;
    // Its mark while watched, else 0; beside the flag that marking it as moved reads.
    unsigned _mark = 0;
    mutable unsigned _placementVersion = 0;
    unsigned _picture = 0;
    std::uint32_t _pictureNode = 0;
    Vector3 _position;
    Quaternion _rotation;
    Vector3 _scale{1};
    // Even a root has one: a container of the scene's, which has none itself.
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    mutable Matrix _world;
    // Kept with the matrix, which holds it only mixed with the scale.
    mutable Quaternion _worldRotation;
    std::string _name;
    std::string _tag;

    static inline std::vector<std::uint64_t> pictureMarks;
    // The places marked since the marks were last taken, while there are not too many to go through.
    static inline std::vector<std::pair<unsigned, std::uint32_t>> placesMarked;
    static inline bool placesLost = false;
    static inline bool pictureMarked = false;
};
