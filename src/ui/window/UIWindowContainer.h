#pragma once

#include <map>
#include <optional>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"

class UIWindow;

// A company's windows, its other interface templates and its scheme. Templates are listed by folder, and the first
// match wins, so an event company lists a folder of replacements before the common one. A file that is named after
// its class is found without being read.
class UIWindowContainer : public Object {
    REFLECTED(UIWindowContainer);

    // The current company's; the main company's while none is loaded.
    static UIWindowContainer& Current();
    static UIWindowContainer& Main();

    // The first of that class or interface and, unless the name is blank, of that name. Empty if there is none.
    template <class T>
    Template<UIWindow> GetWindow(std::string_view name = {}) const {
        return GetWindow(typeid(T), name);
    }
    Template<UIWindow> GetWindow(const std::type_info& type, std::string_view name = {}) const;
    Template<UIWindow> GetWindow(std::string_view name) const;

    template <class T>
    Template<T> GetPrefab(std::string_view name = {}) const {
        return Template<T>(FindPath(_prefabPaths, &typeid(T), name));
    }
    Template<> GetPrefab(std::string_view name) const { return Template<>(FindPath(_prefabPaths, nullptr, name)); }

    const std::vector<std::string>& UIWindows() const { return _windowPaths; }
    const std::vector<std::string>& Prefabs() const { return _prefabPaths; }

    // The scheme. An id names the same slot in every company.
    std::optional<Color> GetColor(int id) const;
    std::optional<Sprite> GetSprite(int id) const;
    std::optional<Material> GetMaterial(int id) const;
    // For a text: a material of fonts.json, and the sprites that its <sprite=N> tags count in.
    std::optional<std::string> GetFontMaterial(int id) const;
    std::optional<std::vector<Sprite>> GetTMPSpriteAsset(int id) const;
    bool GetActive(int id) const;

private:
    void ListFolders();
    static std::string FindPath(const std::vector<std::string>& paths, const std::type_info* type,
                                std::string_view name);

    std::vector<std::string> _UIWindows;
    std::vector<std::string> _prefabs;
    std::map<int, Color> _companyColors;
    std::map<int, Sprite> _companySprites;
    std::map<int, std::vector<Sprite>> _companyRichTextSpriteAssets;
    std::map<int, Material> _companyMaterials;
    std::map<int, std::string> _companyFontMaterials;
    std::map<int, bool> _companyActives;

    std::vector<std::string> _windowPaths;
    std::vector<std::string> _prefabPaths;
};
