/*
 * Reads the shipped configuration, merges the stored patch over it and keeps the result in one
 * cache. A stored patch counts while the shipped hash equals the one saved with it; otherwise
 * loading deletes it. Applying a patch goes through LoadConfig first, which on a fresh load clears
 * a stale one away, and then merges the undoing of the old patch and the new patch as a single
 * update. The two files and the two store keys describe one patch, so they are written together.
 */
#include "sdk/core/config/ConfigTools.h"

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/codec/Compression.h"
#include "engine/core/codec/Hash.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/KeyValueStore.h"
#include "sdk/core/json/JsonParser.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/FileUtility.h"

namespace Helvanta::ConfigTools {
namespace {

using namespace Utility;

constexpr std::string_view ConfigHashPath = "Core/config.md5";
constexpr TargetDirectory PatchDirectory = TargetDirectory::PersistentDataPath;

struct Cache {
    std::shared_ptr<Config> config;
    bool isConfigFileUnchanged = false;
};

KeyValueStore& Store() { return Engine::Get<KeyValueStore>(); }

// Gives nothing for a missing or empty file, but damaged data throws, so LoadConfig fails instead
// of going on without a text.
std::optional<std::string> ReadCompressedConfig() {
    const auto packed = Content::Exists(RelativeCompressedConfigPath)
                            ? std::optional(Content::Read(RelativeCompressedConfigPath))
                            : std::nullopt;
    if (!packed || packed->empty()) {
        Log::Warning(packed ? "Local config is empty" : "Local config not found");
        return {};
    }
    std::optional<std::string> text = Compression::Gunzip(*packed);
    if (!text) throw InvalidJsonFormatException("The compressed local config is damaged.");
    Log::Info("Loaded local config from compressed file.");
    return text;
}

bool HasStoredPatch() { return FileUtility::FileExists(LastPatchFilename, PatchDirectory); }

// A game update that ships another configuration changes the hash, and the patch made for the old
// one no longer applies.
bool IsStoredPatchInForce() { return HasStoredPatch() && Store().GetString(PatchedConfigHashKey) == GetConfigHash(); }

// Null if the file is missing, empty or damaged.
PropertyTree::Child ReadStoredTree(std::string_view file) {
    const std::optional<std::string> text = FileUtility::ReadTextFile(file, PatchDirectory);
    try {
        return text && !text->empty() ? JsonParser::ParseJsonToPropertyTree(*text) : nullptr;
    } catch (const InvalidJsonFormatException& error) {
        Log::ErrorFormat("The stored {0} is damaged: {1}", file, error.what());
        return nullptr;
    }
}

void StorePatch(std::string_view patchText, const PropertyTree& counterPatch) {
    if (!FileUtility::WriteTextFile(LastCounterPatchFilename, JsonParser::GetJsonFromPropertyTree(counterPatch),
                                    PatchDirectory) ||
        !FileUtility::WriteTextFile(LastPatchFilename, patchText, PatchDirectory))
        return Log::Error("Could not save patch on the disk because of I/O Exception");

    // Recorded after both files are written; a failed write returns above and leaves the keys
    // alone, while ApplyPatch still changes the live configuration.
    Store().SetString(LastPatchIdKey, GetChecksum(patchText));
    Store().SetString(PatchedConfigHashKey, GetConfigHash());
    Store().FlushWhenWhole({});
}

// Where the old patch added a whole subtree, its undoing is a single null. If the new patch writes into that subtree,
// the null would be lost in the merge, so it is spelled out key by key.
void SpellOutRemovals(PropertyTree& undo, const PropertyTree& patch, const PropertyTree& config) {
    for (const auto& [key, patchChild] : patch.PropertyTrees().Entries()) {
        const PropertyTree::Child current = config.FindPropertyTree(key);
        if (!current) continue;
        if (undo.RemoveProperty(key)) {
            undo.AddPropertyTree(key, ThreeWayMerge(*current, nullptr, nullptr));
        } else if (const PropertyTree::Child undoChild = undo.FindPropertyTree(key)) {
            SpellOutRemovals(*undoChild, *patchChild, *current);
        }
    }
}

// A patch is written whole on the main thread, so a draft found before the config loads is one that a kill cut short.
void RemovePatchDrafts() {
    for (const std::string_view file : {LastPatchFilename, LastCounterPatchFilename})
        AtomicFile::RemoveDrafts(FileUtility::GetGlobalPathToFile(file, PatchDirectory));
}

}  // namespace

std::shared_ptr<Config> LoadConfig(bool forceReload) {
    Cache& cache = Engine::Get<Cache>();
    if (cache.config && !forceReload) return cache.config;
    RemovePatchDrafts();
    // If loading throws, the earlier configuration stays cached. A reload makes a new Config
    // without nodes, so nodes from the earlier one do not follow it.
    cache.config = LoadConfigFromText(LoadConfigText().value_or(""));
    return cache.config;
}

std::shared_ptr<Config> LoadConfigFromText(std::string_view text) {
    auto config = std::make_shared<Config>(*JsonParser::ParseJsonToPropertyTree(text));
    if (!HasStoredPatch()) return config;

    if (const auto patch = IsStoredPatchInForce() ? ReadStoredTree(LastPatchFilename) : nullptr) {
        config->Update(*patch);
    } else {
        // Reached for a patch from another build and for a damaged file alike. Deleting the patch
        // also clears its id, which lets ApplyPatch take the same text again.
        Store().SetString(PatchedConfigHashKey, "");
        DeleteLastConfigPatch();
    }
    return config;
}

std::optional<std::string> LoadConfigText() {
    std::optional<std::string> text = FileUtility::ReadBinaryFile(RelativeConfigPath, TargetDirectory::StreamingAssets);
    if (!text) {
        Log::Warning("Could not load local Config");
        text = ReadCompressedConfig();
    }
    // The hash is of the plain text, so both sources are checked alike. With no text the flag
    // keeps its former value.
    if (text) Engine::Get<Cache>().isConfigFileUnchanged = ValidateHash(*text);
    return text;
}

void ResetConfigCache() { Engine::Get<Cache>().config.reset(); }

std::string GetConfigHash() {
    return FileUtility::ReadTextFile(ConfigHashPath, TargetDirectory::StreamingAssets).value_or("");
}

std::string GetChecksum(std::string_view text) { return Hash::Md5(text); }

bool ValidateHash(std::string_view text) { return GetChecksum(text) == GetConfigHash(); }

bool IsConfigFileUnchanged() { return Engine::Get<Cache>().isConfigFileUnchanged; }

void ApplyPatch(std::string_view patchText, bool permanent) {
    const std::shared_ptr<Config> config = LoadConfig();
    // The id alone is not enough: without its file the patch would be missing at the next start.
    if (Store().GetString(LastPatchIdKey) == GetChecksum(patchText) && HasStoredPatch())
        return Log::Info("New patch is identical to currently applied one");

    PropertyTree::Child patch;
    try {
        patch = JsonParser::ParseJsonToPropertyTree(patchText);
    } catch (const std::exception& error) {
        return Log::ErrorFormat("Unable to apply patch. Invalid json format. Details in exception:\n{0}", error.what());
    }

    // With no patch in force there is nothing to undo, hence an empty tree. Null means that a
    // patch is in force but its undoing cannot be read.
    const auto undo =
        IsStoredPatchInForce() ? ReadStoredTree(LastCounterPatchFilename) : std::make_shared<PropertyTree>();
    if (!undo)
        return Log::Error("Can't load last patch's counter-patch. To prevent data corruption, merge won't happen!");
    // Must run before undo and config change, since together they still hold the shipped values.
    // With shipped a=1, a stored patch a=2 and a new patch {a:3, b:5}, undo gives a=1 and the
    // config has no b, so the stored counter-patch is {a:1, b:null}.
    if (permanent) StorePatch(patchText, *ThreeWayMerge(*patch, undo.get(), config.get()));

    SpellOutRemovals(*undo, *patch, *config);
    // The new patch goes on top of the undoing, so its values win and keys that it leaves out fall
    // back. A single update of the configuration then spares the nodes the shipped values in
    // between.
    undo->Update(*patch);
    config->Update(*undo);
}

void DeleteLastConfigPatch() {
    // The patch file goes first, because HasStoredPatch looks at that one alone.
    FileUtility::DeleteFile(LastPatchFilename, PatchDirectory);
    FileUtility::DeleteFile(LastCounterPatchFilename, PatchDirectory);
    Store().SetString(LastPatchIdKey, "");
}

std::shared_ptr<PropertyTree> ThreeWayMerge(const PropertyTree& source, const PropertyTree* firstCheck,
                                            const PropertyTree* secondCheck) {
    const auto leafIn = [](const PropertyTree* tree, auto& key) { return tree ? tree->GetProperty(key) : nullptr; };
    const auto childIn = [](const PropertyTree* tree, auto& key) {
        return tree ? tree->FindPropertyTree(key) : nullptr;
    };

    auto merged = std::make_shared<PropertyTree>();
    for (const auto& [key, leaf, child] : source.Entries()) {
        const PropertyTree::Leaf firstLeaf = leafIn(firstCheck, key);
        const PropertyTree::Child first = childIn(firstCheck, key);
        const PropertyTree::Child second = childIn(secondCheck, key);
        // This wins even over a subtree in secondCheck: the old patch may have added that subtree,
        // and the null that undoes it must be kept.
        if (firstLeaf) {
            merged->AddProperty(key, firstLeaf);
        } else if (child && (first || second)) {
            merged->AddPropertyTree(key, ThreeWayMerge(*child, first.get(), second.get()));
        } else if (first || second) {
            // The patch removes a subtree, so undoing it takes all of that subtree.
            merged->AddPropertyTree(key, ThreeWayMerge(second ? *second : *first, first.get(), second.get()));
        } else {
            // Reached also when source has a subtree where secondCheck has a plain value; that
            // value is then restored.
            const PropertyTree::Leaf secondLeaf = leafIn(secondCheck, key);
            merged->AddProperty(key, secondLeaf ? secondLeaf : JsonProperty::Null());
        }
    }
    return merged;
}

}  // namespace Helvanta::ConfigTools
