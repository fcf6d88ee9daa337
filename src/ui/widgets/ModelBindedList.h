#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "framework/pools/ExtensionMethodsPoolManager.h"

// Keeps one pooled row for each distinct model of a list. Rows stay for as long as their models do.
// Models compare with ==; a row that has a Dispose() is disposed when it is released.
template <class TModel, class TViewBehaviour>
class ModelBindedList {
public:
    using Models = std::vector<TModel>;
    using RowAction = std::function<void(const TModel&, TViewBehaviour&)>;

    // The template is a Template or a Ref, the container a scene object or one of its components.
    void SetModeElements(const Models& list, const PoolArgument& rowTemplate, const PoolArgument& container,
                         RowAction updateAction) {
        // Rows go back to the pool they came from.
        if (_prefab != rowTemplate.object || _unitsContainer != container.object) ReturnAllUnitsToPool();
        _prefab = rowTemplate.object;
        _unitsContainer = container.object;
        _updateElementAction = std::move(updateAction);
        ReturnUnitViewsToPool(list);
        CreateUnitViewsFromPool(list);
        UpdateUnitViews(list);
    }
    void SortElementsByData(const Models& list) const {
        int index = 0;
        for (const TModel& model : list) (*this)[model].Node().SetSiblingIndex(index++);
    }

    // For a model without a row, the first throws and the second is empty.
    TViewBehaviour& operator[](const TModel& key) const { return *GetViewElement(key); }
    Ref<TViewBehaviour> GetViewElement(const TModel& key) const {
        const auto found = std::ranges::find(_currentViewElements, key, &Binding::model);
        return found == _currentViewElements.end() ? nullptr : found->row;
    }

    // In the order in which the rows were made.
    std::vector<Ref<TViewBehaviour>> GetViews() const { return Collect(&Binding::row); }
    Models GetModels() const { return Collect(&Binding::model); }
    void ForeachViewElement(const RowAction& action) const {
        for (const Binding& binding : std::vector(_currentViewElements)) action(binding.model, *binding.row);
    }

    void ReturnAllUnitsToPool() {
        for (const Binding& binding : std::exchange(_currentViewElements, {})) {
            DisposeRow(binding.row);
            ExtensionMethodsPoolManager::Recycle(binding.row, _prefab);
        }
    }

    // The three steps of SetModeElements.
    void ReturnUnitViewsToPool(const Models& units) {
        std::erase_if(_currentViewElements, [&](const Binding& binding) {
            if (binding.row && std::ranges::find(units, binding.model) != units.end()) return false;
            ExtensionMethodsPoolManager::Recycle(binding.row, _prefab);
            DisposeRow(binding.row);
            return true;
        });
    }
    void CreateUnitViewsFromPool(const Models& units) {
        for (const TModel& model : units) {
            if (GetViewElement(model)) continue;
            const Ref<SceneObject> row = ExtensionMethodsPoolManager::GetPoolObject(_prefab, _unitsContainer);
            _currentViewElements.push_back({model, row->template GetComponent<TViewBehaviour>()});
        }
    }
    void UpdateUnitViews(const Models& units) const {
        for (const TModel& model : units) _updateElementAction(model, (*this)[model]);
    }

private:
    struct Binding {
        TModel model;
        Ref<TViewBehaviour> row;
    };

    static void DisposeRow(const Ref<TViewBehaviour>& row) {
        if constexpr (requires { row->Dispose(); }) {
            if (row) row->Dispose();
        }
    }
    template <class T>
    std::vector<T> Collect(T Binding::* part) const {
        std::vector<T> parts;
        for (const Binding& binding : _currentViewElements) parts.push_back(binding.*part);
        return parts;
    }

    std::vector<Binding> _currentViewElements;
    RowAction _updateElementAction;
    Ref<SceneObject> _prefab;
    Ref<SceneObject> _unitsContainer;
};
