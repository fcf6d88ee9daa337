/*
 * Finds window templates and the colours, sprites and other looks that a company's scheme lists by
 * id. After loading, ListFolders turns the folder lists into template paths, and GetWindow
 * searches the window paths through FindPath by name, by class or by both. Callers usually start
 * from Current, which picks the scheme of the current company and falls back on the main one.
 */
#include "ui/window/UIWindowContainer.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Content.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "ui/window/UIWindow.h"

namespace {

constexpr std::string_view TemplateEnding = ".xml";

// Cuts the ending off, so "ui/Shop.xml" becomes "ui/Shop". The order of the folders is kept, and
// it matters: where several paths match equally, FindPath takes the first.
std::vector<std::string> TemplatesIn(const std::vector<std::string>& folders) {
    std::vector<std::string> paths;
    for (const std::string& folder : folders) {
        for (const std::string& file : Content::List(folder, TemplateEnding))
            paths.push_back(file.substr(0, file.size() - TemplateEnding.size()));
    }
    return paths;
}

// Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole path is returned.
std::string_view FileName(std::string_view path) { return path.substr(path.rfind('/') + 1); }

// Loads the template to look at its components, which is why FindPath tries names first.
bool Carries(const std::string& path, const std::type_info& type) {
    return std::ranges::any_of(LoadPrototype(path).Components(),
                               [&](const auto& component) { return component->GetType().ConvertsTo(type); });
}

template <class T>
std::optional<T> Entry(const std::map<int, T>& entries, int id) {
    const auto found = entries.find(id);
    return found == entries.end() ? std::optional<T>() : found->second;
}

}  // namespace

DESCRIBE(UIWindowContainer) {
    type.Base<Object>()
        .Field("_UIWindows", &UIWindowContainer::_UIWindows)
        .Field("_prefabs", &UIWindowContainer::_prefabs)
        .Field("_companyColors", &UIWindowContainer::_companyColors)
        .Field("_companySprites", &UIWindowContainer::_companySprites)
        .Field("_companyRichTextSpriteAssets", &UIWindowContainer::_companyRichTextSpriteAssets)
        .Field("_companyMaterials", &UIWindowContainer::_companyMaterials)
        .Field("_companyFontMaterials", &UIWindowContainer::_companyFontMaterials)
        .Field("_companyActives", &UIWindowContainer::_companyActives)
        .AfterLoad(&UIWindowContainer::ListFolders);
}

// A missing site system, a missing company and a company without settings all lead to Main.
UIWindowContainer& UIWindowContainer::Current() {
    const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
    const Ref<AssemblyCompany> company = sites ? sites->CurrentAssemblyCompany() : nullptr;
    const AssemblyCompanySettings* settings = company ? company->Settings() : nullptr;
    return settings ? *settings->UiWindowContainer : Main();
}

UIWindowContainer& UIWindowContainer::Main() {
    const AssemblyCompanySettings* settings =
        GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetMainCompanySettings();
    // Main is the last fallback, so there is nothing left to return here.
    if (!settings) throw DataError("The main company has no settings");
    return *settings->UiWindowContainer;
}

Template<UIWindow> UIWindowContainer::GetWindow(const std::type_info& type, std::string_view name) const {
    return Template<UIWindow>(FindPath(_windowPaths, &type, name));
}

Template<UIWindow> UIWindowContainer::GetWindow(std::string_view name) const {
    return Template<UIWindow>(FindPath(_windowPaths, nullptr, name));
}

std::optional<Color> UIWindowContainer::GetColor(int id) const { return Entry(_companyColors, id); }
std::optional<Sprite> UIWindowContainer::GetSprite(int id) const { return Entry(_companySprites, id); }
std::optional<Material> UIWindowContainer::GetMaterial(int id) const { return Entry(_companyMaterials, id); }
std::optional<std::string> UIWindowContainer::GetFontMaterial(int id) const { return Entry(_companyFontMaterials, id); }
std::optional<std::vector<Sprite>> UIWindowContainer::GetTMPSpriteAsset(int id) const {
    return Entry(_companyRichTextSpriteAssets, id);
}
// An id that is not listed counts as inactive, just like one listed as false.
bool UIWindowContainer::GetActive(int id) const { return Entry(_companyActives, id).value_or(false); }

// Has to run after loading, because the folder lists it reads are filled from the data.
void UIWindowContainer::ListFolders() {
    _windowPaths = TemplatesIn(_UIWindows);
    _prefabPaths = TemplatesIn(_prefabs);
}

std::string UIWindowContainer::FindPath(const std::vector<std::string>& paths, const std::type_info* type,
                                        std::string_view name) {
    // With a name given, the first file of that name wins, provided it carries the type if there
    // is one. Trim only decides whether the name is blank; the comparison uses the name as passed,
    // spaces included.
    if (!type || !Strings::Trim(name).empty()) {
        // The name is compared first, so only files that bear it are loaded for the class check.
        const auto found = std::ranges::find_if(
            paths, [&](const std::string& path) { return FileName(path) == name && (!type || Carries(path, *type)); });
        return found == paths.end() ? "" : *found;
    }
    // The window of that very class comes before one of a class derived from it (the save conflict's warning is
    // a warning too, and must not answer for the one that a reset asks for).
    std::vector<const std::string*> unread;
    const std::string* derived = nullptr;
    for (const std::string& path : paths) {
        // Takes the file name for a class name, which answers for most lookups by class without
        // loading a template.
        const ClassType* named = TypeRegistry::Current().Find(FileName(path));
        if (named && named->Info() == *type) return path;
        // Only remembered, since a later path may still be the exact class; the first derived one
        // is kept.
        if (named && !derived && named->ConvertsTo(*type)) derived = &path;
        // The file name is no registered class, so only loading the template can tell what it
        // carries.
        if (!named) unread.push_back(&path);
    }
    // A derived class known by its file name comes before all the unread templates, which are
    // loaded only if no name settled the matter.
    if (derived) return *derived;
    const auto found = std::ranges::find_if(unread, [&](const std::string* path) { return Carries(*path, *type); });
    return found == unread.end() ? "" : **found;
}
