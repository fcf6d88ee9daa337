/*
 * Loads the shipped content the way the game would and follows the names inside it, so that a
 * wrong path, sprite or text key shows up here rather than on first use. An inspector walks
 * settings, company data and template trees through the reflected types, and opens further JSON
 * files when a field refers to one of the listed classes. One inspector serves a whole test, so an
 * object reached twice is walked once. The remaining tests check text keys, objective ids and the
 * version text.
 */
#include <fnmatch.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <regex>

#include "app/Game.h"
#include "config/IconsSettings.h"
#include "config/RemoteConfigParser.h"
#include "config/RemoteConfigSettings.h"
#include "config/RemoteConfigVehicleTypesOverrideSettings.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/site/SiteLayout.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Content.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/markup/Markup.h"
#include "engine/render/Sprite.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/scene/Template.h"
#include "events/company/EventCompanySettings.h"
#include "rewards/airdrop/AirdropSettings.h"
#include "rewards/chests/GatchaSettings.h"
#include "rewards/gifts/FreeGiftsSettings.h"
#include "rewards/objectives/Objective.h"
#include "rewards/objectives/ObjectivesCollection.h"
#include "store/StoreItemSettings.h"
#include "store/deals/DailyDealsSettings.h"
#include "support/SystemsFixture.h"
#include "ui/localization/Localize.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/window/UIWindowContainer.h"
#include "windows/store/passes/CarouselParser.h"
#include "world/assets/AssetContainer.h"
#include "world/figures/AnimationClips.h"
#include "world/theme/LightingData.h"

namespace {

// Goes through all that an object holds, and checks the names that the game would look up only on first use.
class Inspector {
public:
    // Starts from the object's actual type and address, so fields of a derived class are visited
    // even through a base reference.
    void Inspect(const Object& object, const std::string& place) {
        const auto [address, type] = TargetOf(&object);
        if (_seen.insert(address).second) Inspect(*type, address, place);
    }

    // A template is checked node by node. The place in a message is the file and the node's own
    // name, without the names of its parents.
    void InspectTree(const SceneObject& node, const std::string& file) {
        const std::string place = file + " " + node.Name();
        for (const auto& component : node.Components()) Inspect(*component, place);
        // A label with an empty key is left alone, since it asks for no text.
        if (const auto label = node.GetComponent<LocalizedLabel>(); label && !label->LocaString.empty())
            EXPECT_TRUE(Localize::HasKey(label->LocaString)) << place << ": no text for " << label->LocaString;
        for (const Ref<SceneObject>& child : node.Children()) InspectTree(*child, file);
    }

private:
    // Walks a value by its reflected type: classes by field, lists and maps by element, pointers
    // by target, until a scalar is left for InspectName. Addresses are remembered for pointer
    // targets but not for values held in place, because the first field of an object can share its
    // owner's address and would be skipped as already seen.
    void Inspect(const Type& type, const void* value, const std::string& place) {
        if (const auto* record = type.As<ClassType>()) {
            for (const Field& field : record->Fields()) {
                if (field.flags & Field::Shorthand) continue;
                field.Read(value, [&](const void* held) { Inspect(field.type(), held, place + "." + field.name); });
            }
        } else if (const auto* list = type.As<ListType>()) {
            list->forEach(value, [&](const void* element) { Inspect(list->element(), element, place); });
        } else if (const auto* map = type.As<MapType>()) {
            // Map keys are not looked at, just the values, so a name used as a key goes unchecked
            // here.
            map->forEach(value, [&](const void*, const void* element) { Inspect(map->value(), element, place); });
        } else if (const auto* pointer = type.As<PointerType>()) {
            const auto [address, actual] = pointer->get(value);
            // A null pointer is passed over. Remembering the target also ends the walk when
            // objects point back at each other.
            if (address && _seen.insert(address).second) Inspect(*actual, address, place);
        } else if (const auto* scalar = type.As<ScalarType>()) {
            InspectName(*scalar, value, place);
        }
    }

    void InspectName(const ScalarType& type, const void* value, const std::string& place) {
        // Sprites are known by the one type descriptor. Templates and assets have a descriptor for
        // each class, so they are told by the name they share.
        if (&type == &TypeOf<Sprite>()) {
            const auto& sprite = *static_cast<const Sprite*>(value);
            EXPECT_FALSE(sprite.IsMissing()) << place << ": no sprite " << sprite.Name();
        } else if (type.Name() == TypeOf<Template<>>().Name()) {
            // Templates and assets share this name with a few other scalars, none of which holds a slash.
            const Scalar scalar = type.get(value);
            const auto* path = std::get_if<std::string>(&scalar);
            if (!path || path->find('/') == path->npos) return;
            // A failed assertion returns from this function at once, so the file is not opened
            // below when it does not exist.
            ASSERT_TRUE(Content::Exists(*path + ".xml") || Content::Exists(*path + ".json") ||
                        Content::Exists(*path + ".wav"))
                << place << ": no content at " << *path;
            // A reference to a class in this list is opened and inspected in turn. For a template,
            // or a class not listed, the check ends with the file's existence, so a new kind of
            // asset has to be added here to have its contents followed.
            Follow<ADailyDealsSettings, AirdropSettings, AnimationClips, AssemblyCompany, AssemblyCompanySettings,
                   CarouselParser, EventCompanySettings, FreeGiftsSettings, GatchaSettings, IconsSettings,
                   ZizoVuru::GameLighting::LightingData, ObjectivesCollection, RemoteConfigSettings,
                   RemoteConfigVehicleTypesOverrideSettings, SiteLayout, StoreItemSettings, UIWindowContainer>(type,
                                                                                                               *path);
        }
    }

    // Only the field's type tells which class a JSON file is for.
    template <class... Classes>
    void Follow(const Type& type, const std::string& path) {
        ((&type == &TypeOf<Asset<Classes>>() ? Inspect(*Content::Load<Classes>(path), path) : void()), ...);
    }

    std::set<const void*> _seen;
};

class ShippedContentTest : public SystemsFixture {
protected:
    ShippedContentTest() : SystemsFixture(Game::RegisterTypes) {}

    // Takes a path without ending, as the file name has to equal the registered type name. An
    // unknown name throws, which the caller turns into a failure for that file.
    void LoadSetting(const std::string& path) {
        // An unregistered setting would load, and then be passed over by a reset of progress.
        const std::string name = std::filesystem::path(path).filename();
        _inspector.Inspect(*Content::LoadObject(path, TypeRegistry::Current().Require(name, typeid(ASetting))), path);
    }

    void LoadCompanies() {
        // The companies take in their bundled documents before the shared assets are walked.
        for (const auto& company : GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetAllCompanies())
            RemoteConfigParser::LoadBundled(*company);
        _inspector.Inspect(AssetContainer::Instance(), "AssetContainer");
    }

    // A file with any other top element is a fragment, and is built as part of those that include it.
    void LoadTemplate(const std::string& path) {
        // For models and clips the load itself is the check and the result is dropped, while a
        // node is also searched for names.
        const std::string top = LoadMarkup(path).name;
        if (top == "node") _inspector.InspectTree(LoadPrototype(path), path);
        if (top == "Model") Content::Load<Mesh>(path);
        if (top == "Clip") Content::Load<AnimationClip>(path);
    }

private:
    Inspector _inspector;
};

// Cuts at the last dot, so settings/Name.json becomes settings/Name. A name without a dot comes
// back whole, as npos takes the full length.
std::string WithoutEnding(const std::string& file) { return file.substr(0, file.rfind('.')); }

// The paths that these files include, as shell patterns: an {expression} may stand for any name.
std::set<std::string> IncludedBy(const std::vector<std::string>& files) {
    std::set<std::string> patterns;
    for (const std::string& file : files) {
        pugi::xml_document document;
        document.load_string(Content::Read(file).c_str());
        for (const pugi::xpath_node& source : document.select_nodes("//use/@src")) {
            std::string pattern;
            int depth = 0;
            for (const char character : std::string_view(source.attribute().value())) {
                if (depth == 0) pattern += character == '{' ? '*' : character;
                depth += (character == '{') - (character == '}');
            }
            patterns.insert(pattern);
        }
    }
    return patterns;
}

}  // namespace

TEST_F(ShippedContentTest, EveryTemplateAndSettingLoadsAndNamesOnlyWhatExists) {
    for (const std::string& file : Content::List("settings", ".json"))
        EXPECT_NO_THROW(LoadSetting(WithoutEnding(file))) << file;
    EXPECT_NO_THROW(LoadCompanies());
    GameSettings::ClearAll();

    const std::vector<std::string> templates = Content::List("", ".xml");
    // Guards against an empty listing, with which the loop below would pass without having loaded
    // anything.
    ASSERT_THAT(templates, testing::Contains("scenes/Main.xml"));
    const std::set<std::string> included = IncludedBy(templates);
    for (const std::string& file : templates) {
        if (file.starts_with("styles/")) continue;
        const std::string path = WithoutEnding(file);
        try {
            LoadTemplate(path);
        } catch (const DataError& error) {
            // It may need its includer's parameters; a real mistake in it fails that file as well.
            const auto matches = [&](const std::string& pattern) {
                // With this flag a star does not match a slash, so an expression stands for a name
                // within one folder level.
                return fnmatch(pattern.c_str(), path.c_str(), FNM_PATHNAME) == 0;
            };
            if (std::ranges::none_of(included, matches)) ADD_FAILURE() << file << ": " << error.what();
        }
    }
}

TEST_F(ShippedContentTest, NoTextKeyIsDefinedTwice) {
    using Json = nlohmann::json;
    std::map<std::filesystem::path, std::map<std::string, std::string>> filesByLanguageAndKey;
    for (const std::filesystem::path file : Content::List("texts", ".json")) {
        // The folder below texts is the language, and files lying directly in texts belong to
        // none.
        if (file.parent_path() == "texts") continue;
        // A parsed table would already have lost the keys that repeat within it.
        const auto onToken = [&](int depth, Json::parse_event_t event, const Json& key) {
            // Depth 1 means the keys of the outermost object. Returning true keeps the parser
            // going and the value in place.
            if (event != Json::parse_event_t::key || depth != 1) return true;
            // The folder is part of the lookup, so one key may occur in several languages but just
            // once in each. A second emplace leaves the first file in place, which lets the
            // message name both.
            const auto [first, isNew] = filesByLanguageAndKey[file.parent_path()].emplace(key, file);
            EXPECT_TRUE(isNew) << key << " is in " << first->second << " and in " << file.string();
            return true;
        };
        // The last two arguments make malformed text throw and let comments in the files pass.
        std::ignore = Json::parse(Content::Read(file.string()), onToken, true, true);
    }
    // Without this the test would also pass if no text file were found.
    EXPECT_THAT(filesByLanguageAndKey["texts/en"], testing::Not(testing::IsEmpty()));
}

TEST_F(ShippedContentTest, EventObjectivesCarryTheirEventCompanysNameAndMainOnesNone) {
    // The analytics tells an event's objectives from the main ones, and their weeks apart, by the company's name.
    LoadCompanies();
    // The names are collected in a pass of their own, because the ids of each company are compared
    // with the names of all events.
    std::vector<std::string> eventNames;
    for (const auto& company : GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetAllCompanies())
        if (company->IsEvent()) eventNames.push_back(company->Name());
    ASSERT_THAT(eventNames, testing::Not(testing::IsEmpty()));
    int checked = 0;
    for (const auto& company : GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetAllCompanies()) {
        const AssemblyCompanySettings* settings = company->Settings();
        ASSERT_TRUE(settings && settings->Objectives) << company->Name();
        for (const auto& rank : settings->Objectives->RankObjectives())
            for (const ObjectiveData& data : rank->RankObjectives.Objectives) {
                const std::string& id = data.GetObjective()->ObjectiveId;
                ++checked;
                for (const std::string& name : eventNames) {
                    // With events called Moon and Mars, an id of Moon must contain Moon and not
                    // Mars, and an id of a main company neither. The search is for a part of the
                    // id, so one event's name must not be contained in another's, or the longer
                    // one's ids would fail.
                    if (company->IsEvent() && name == company->Name())
                        EXPECT_THAT(id, testing::HasSubstr(name)) << company->Name();
                    else
                        EXPECT_THAT(id, testing::Not(testing::HasSubstr(name))) << company->Name();
                }
            }
    }
    // Shows that the loops above reached at least one objective.
    EXPECT_GT(checked, 0);
}

TEST_F(ShippedContentTest, TheVersionIsDottedDigitsOfAtMostThreePartsAndABuild) {
    const std::string version = Content::Read("versionText.txt");
    EXPECT_TRUE(std::regex_match(version, std::regex(R"(\d+(\.\d+){0,2} \(\d+\)\s*)"))) << version;
}
