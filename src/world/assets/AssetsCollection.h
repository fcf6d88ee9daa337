#pragma once

#include <string>
#include <vector>

#include "engine/scene/Template.h"

// An ordered list of templates: those named in `assets`, then all that lie in and below `assetDirectories`.
class AssetsCollection {
    REFLECTED_RECORD(AssetsCollection);

    // Gathered on first use, and again after RefreshInternal.
    const std::vector<Template<>>& List() const;
    void RefreshInternal() { _list.clear(); }

    // The T on each template's top node, where it has one.
    template <class T>
    std::vector<Ref<T>> Components() const {
        std::vector<Ref<T>> found;
        for (const Template<>& entry : List()) {
            if (Ref<T> component = entry->GetComponent<T>()) found.push_back(std::move(component));
        }
        return found;
    }
    // Builds no more templates than it must.
    template <class T, class Predicate>
    Ref<T> First(Predicate accepts) const {
        for (const Template<>& entry : List()) {
            if (Ref<T> component = entry->GetComponent<T>(); component && accepts(*component)) return component;
        }
        return {};
    }

    std::vector<Template<>> assets;
    std::vector<std::string> assetDirectories;

private:
    mutable std::vector<Template<>> _list;
};
