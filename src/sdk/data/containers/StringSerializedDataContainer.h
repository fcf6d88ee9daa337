#pragma once

#include "sdk/data/containers/DataContainer.h"
#include "sdk/data/providers/DictionaryProviderFormatter.h"

namespace Helvanta::Data {

// The container's side of a formatter that keeps whole groups of serialized properties, one text per tag.
class IStringContainerFormatter : public virtual IFormatter {
public:
    // Takes the texts over.
    virtual void PushData(TextEntries dataGroups, const std::string& dataIdentifier) = 0;
    virtual TextEntries PullData() const = 0;
};

// Lays each group's text out as chunks "chunk_<data id>_<n>", or "chunk_<data id>_<n>__<tag>" for a tag. A chunk
// holds at most MaxStringLength bytes and ends on a character boundary; joining them in order gives the text back.
class StringContainerToDictionaryProviderFormatter final : public DictionaryProviderFormatter,
                                                           public IStringContainerFormatter {
    REFLECTED(StringContainerToDictionaryProviderFormatter);
    static constexpr std::size_t MaxStringLength = 262139;
    static constexpr const char* DataKeyFormat = "chunk_{0}_{1}";
    static constexpr const char* DataKeyTagSeparator = "__";
    static constexpr const char* DataWithTagKeyFormat = "chunk_{0}_{1}__{2}";

    void PushData(TextEntries dataGroups, const std::string& dataIdentifier) override;
    TextEntries PullData() const override;

    // The texts of the groups as chunks under their keys, as PushData keeps them; on any thread.
    static TextEntries Layout(TextEntries dataGroups, const std::string& dataIdentifier);
    // The pieces that a text is stored in.
    static std::vector<std::string_view> Chunks(std::string_view text, std::size_t maxLength = MaxStringLength);
    static std::string TagOfKey(std::string_view key);
};

// Keeps all of its properties in a few large texts: one per tag, each the serialized map of its records. Every save
// rewrites the whole container; the cache is its picture of what is stored.
class StringSerializedDataContainer final : public DataContainer {
    REFLECTED(StringSerializedDataContainer);

    using DataContainer::SetupProvider;
    void SetupProvider(std::shared_ptr<IDataProvider> provider, const std::string& formatterTypeName,
                       const std::string& dataSerializerTypeName) override;

    bool TryLoadAll(PropertiesData& propertiesData, const DeserializationExceptionHandler& handler) override;
    bool TryLoad(const std::string& key, PropertyDataPtr& propertyData) override;
    void SaveAll(const PropertiesData& propertiesData, bool forceSynchronousSerialization,
                 ResultCallback callback) override;
    void SaveHeld(const PropertiesData& held, std::uint64_t gathering, bool forceSynchronousSerialization,
                  ResultCallback callback) override;
    void SaveProperties(const PropertiesData& propertiesData, bool forceSynchronousSerialization,
                        ResultCallback callback) override;
    void SaveProperty(const PropertyDataPtr& propertyData, bool forceSynchronousSerialization,
                      std::function<void(const PropertyDataPtr&, const DataResult&)> callback) override;
    void DeleteProperty(const std::string& key, bool forceSynchronousSerialization, ResultCallback callback) override;
    void DeleteProperties(const std::vector<std::string>& keys, bool forceSynchronousSerialization,
                          ResultCallback callback) override;

    // Calls back with (success, texts by tag, error).
    void GroupByTagsAndSerialize(const PropertiesData& propertiesData, bool forceSynchronousSerialization,
                                 std::function<void(bool, TextEntries, std::string)> callback);

protected:
    // Writes the cache out at once in place of the saves still on a worker, which then land nothing; their callers
    // hear how it went. On the way down nothing would be left to land them.
    void FinishPendingSaves() override;
    // The cache goes at once, or a save asked for after a clear would write the cleared records back.
    void ForgetStoredRecords() override {
        _cache.reset();
        CacheChanged();
    }

private:
    // A write whose texts are being made on a worker.
    struct PendingWrite {
        std::uint64_t number;
        ResultCallback callback;
        bool settled = false;
    };

    // Where each record went in the last walk over the cache: its group, its place in it, and whether it is filed
    // under a key other than its own. It holds while neither the cache nor the record's own fields changed since.
    struct Placed {
        const PropertyData* record;
        std::uint64_t fieldsRevision;
        std::uint32_t group;
        std::uint32_t index;
        bool otherKey;
    };

    // The records of a walk, by tag, as they are written out.
    struct Groups;
    // Walks the records, copying the values that changed since the last save; null without any. Over the cache, the
    // copies of the last walk are kept, and once no write reads them any more, only the records that marked a change
    // since are looked at.
    std::shared_ptr<Groups> Gather(const PropertiesData& propertiesData);
    // Takes new copies of the records that marked a change into the last walk's, where that walk still holds and
    // nothing else reads it; false where a walk must run.
    bool RetakeMarked();
    // Each group's text as it is stored, made from the walk's copies alone: for any thread.
    static TextEntries Texts(const Groups& groups, const std::function<std::string(const Json&)>& serialize);

    void LoadIfEmpty();
    // After every change of the cache's map (not of the records' values).
    void CacheChanged() {
        ++_cacheVersion;
        _cacheGathering.reset();
    }
    // Serializes the whole cache and hands it to the provider.
    void WriteCache(bool forceSynchronousSerialization, ResultCallback callback);

    IStringContainerFormatter* _formatter = nullptr;
    std::optional<PropertiesData> _cache;
    std::uint64_t _cacheVersion = 0;
    // The controller's gathering that the cache is alike with, if it is.
    std::optional<std::uint64_t> _cacheGathering;
    // The last walk's, over the cache as it was at _placedFor.
    std::vector<Placed> _placed;
    std::vector<Placed> _placedNext;
    std::vector<std::string> _placedTags;
    std::optional<std::uint64_t> _placedFor;
    // The records of the last walk over the cache mark their changes here, each at its place in _placed.
    std::shared_ptr<ChangeMarks> _marks;
    std::vector<std::uint32_t> _marked;
    // That walk's copies, by tag.
    std::shared_ptr<Groups> _gathered;
    std::vector<std::shared_ptr<PendingWrite>> _pendingWrites;
};

}  // namespace Helvanta::Data
