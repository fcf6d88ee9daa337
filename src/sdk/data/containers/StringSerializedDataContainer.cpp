#include "sdk/data/containers/StringSerializedDataContainer.h"

#include <deque>
#include <nlohmann/json.hpp>

#include "engine/core/reflection/Describe.h"
#include "sdk/core/system/Exceptions.h"

namespace Helvanta::Data {

DESCRIBE(StringContainerToDictionaryProviderFormatter) { type.Base<DictionaryProviderFormatter>(); }
DESCRIBE(StringSerializedDataContainer) { type.Base<DataContainer>(); }

namespace {

// Whether the byte starts a character (or is one) in UTF-8.
bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

}  // namespace

std::vector<std::string_view> StringContainerToDictionaryProviderFormatter::Chunks(std::string_view text,
                                                                                   std::size_t maxLength) {
    std::vector<std::string_view> chunks;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = std::min(text.size(), start + maxLength);
        // Back off to the start of the character that the cut would split; a run of continuation bytes longer than a
        // chunk (no text of ours) is cut where it stands.
        if (end < text.size()) {
            std::size_t boundary = end;
            while (boundary > start && !StartsCharacter(text[boundary])) --boundary;
            if (boundary > start) end = boundary;
        }
        chunks.push_back(text.substr(start, end - start));
        start = end;
    }
    return chunks;
}

std::string StringContainerToDictionaryProviderFormatter::TagOfKey(std::string_view key) {
    const std::size_t separator = key.rfind(DataKeyTagSeparator);
    return separator == std::string_view::npos ? std::string() : std::string(key.substr(separator + 2));
}

void StringContainerToDictionaryProviderFormatter::PushData(TextEntries dataGroups, const std::string& dataIdentifier) {
    TextEntries entries;
    for (auto& [tag, text] : std::move(dataGroups).Release()) {
        const std::vector<std::string_view> chunks = Chunks(text);
        for (std::size_t n = 0; n < chunks.size(); ++n) {
            const std::string key = tag.empty() ? Strings::Format(DataKeyFormat, dataIdentifier, n)
                                                : Strings::Format(DataWithTagKeyFormat, dataIdentifier, n, tag);
            // A text of one chunk, which most are, goes as it is.
            entries.Set(key, chunks.size() == 1 ? std::move(text) : std::string(chunks[n]));
        }
    }
    SetAllData(std::move(entries));
}

TextEntries StringContainerToDictionaryProviderFormatter::PullData() const {
    TextEntries groups;
    for (const auto& [key, text] : _cache) {
        const std::string tag = TagOfKey(key);
        const std::string* sofar = groups.Find(tag);
        groups.Set(tag, (sofar ? *sofar : std::string()) + text);
    }
    return groups;
}

void StringSerializedDataContainer::SetupProvider(std::shared_ptr<IDataProvider> provider,
                                                  const std::string& formatterTypeName,
                                                  const std::string& dataSerializerTypeName) {
    DataContainer::SetupProvider(std::move(provider), formatterTypeName, dataSerializerTypeName);
    if (!Provider()) return;
    _formatter = dynamic_cast<IStringContainerFormatter*>(Provider()->FormatterObject());
    if (!_formatter) {
        Exceptions::Throw(std::invalid_argument("Invalid Formatter type '" + formatterTypeName +
                                                "'. Possible invalid config manipulation."));
    }
}

bool StringSerializedDataContainer::TryLoadAll(PropertiesData& propertiesData,
                                               const DeserializationExceptionHandler& handler) {
    if (!_cache) _cache.emplace();
    _cache->clear();
    bool isWhole = _formatter != nullptr;
    if (isWhole) {
        Provider()->LoadAll();
        for (const auto& [tag, text] : _formatter->PullData()) {
            if (text.empty()) continue;
            Json group;
            PropertiesData loaded;
            bool isRead = TryDeserialize(text, group, handler);
            if (isRead) {
                try {
                    if (!group.is_object()) throw DataError("the stored group is not a map of properties");
                    for (const auto& [key, json] : group.items()) {
                        PropertyDataPtr record = PropertyData::FromJson(json);
                        record->SetLoadingTag(tag);
                        loaded.insert_or_assign(key, std::move(record));
                    }
                } catch (const std::exception& error) {
                    isRead = false;
                    if (handler) {
                        handler(error,
                                [self = WeakSelf(), text = text, message = std::string(error.what())](bool signal) {
                                    if (const auto container = self.lock(); signal && container)
                                        static_cast<StringSerializedDataContainer&>(*container)
                                            .SignalSerializationError(std::runtime_error(message), text);
                                });
                    } else {
                        SignalSerializationError(error, text);
                    }
                }
            }
            if (!isRead) {
                isWhole = false;
                break;
            }
            for (auto& [key, record] : loaded) _cache->insert_or_assign(key, std::move(record));
        }
    }
    propertiesData = *_cache;
    return isWhole;
}

void StringSerializedDataContainer::LoadIfEmpty() {
    if (_cache && !_cache->empty()) return;
    PropertiesData ignored;
    TryLoadAll(ignored, nullptr);
}

bool StringSerializedDataContainer::TryLoad(const std::string& key, PropertyDataPtr& propertyData) {
    propertyData = nullptr;
    if (!_cache || _cache->empty()) {
        PropertiesData ignored;
        if (!TryLoadAll(ignored, nullptr)) return false;
    }
    const auto found = _cache->find(key);
    if (found == _cache->end()) return false;
    propertyData = found->second;
    return true;
}

void StringSerializedDataContainer::GroupByTagsAndSerialize(
    const PropertiesData& propertiesData, bool forceSynchronousSerialization,
    std::function<void(bool, TextEntries, std::string)> callback) {
    if (propertiesData.empty()) return callback(true, {}, {});
    // Here only the values are copied, and only those that changed since the last save; the records are written out
    // where the text is made, on a worker when the container serializes there. A record filed under its own key, as
    // they all are, is written under the key that its snapshot took.
    struct Entry {
        PropertyData::Snapshot snapshot;
        std::optional<std::string> otherKey;
    };
    // In small blocks: one piece as long as all records would have the allocator tidy up the frame's garbage first.
    using Records = std::deque<Entry>;
    std::vector<std::pair<std::string, std::shared_ptr<Records>>> groups;
    for (const auto& [key, record] : propertiesData) {
        if (!record) continue;
        const std::string& tag = record->Tag();
        auto group = std::ranges::find(groups, tag, &std::pair<std::string, std::shared_ptr<Records>>::first);
        if (group == groups.end()) {
            group = groups.insert(groups.end(), {tag, std::make_shared<Records>()});
        }
        Entry& entry = group->second->emplace_back(Entry{record->TakeSnapshot(), std::nullopt});
        if (key != record->Key()) entry.otherKey = key;
    }
    if (groups.empty()) return callback(true, {}, {});
    struct Gathering {
        std::size_t left;
        TextEntries texts;
        std::function<void(bool, TextEntries, std::string)> callback;
    };
    auto gathering = std::make_shared<Gathering>(Gathering{groups.size(), {}, std::move(callback)});
    for (auto& [tag, records] : groups) {
        const auto build = [records = std::move(records)] {
            Json group = Json::object();
            for (const Entry& entry : *records)
                group[entry.otherKey ? *entry.otherKey : entry.snapshot.Key()] = entry.snapshot.ToJson();
            return group;
        };
        TrySerialize(build, forceSynchronousSerialization, [gathering, tag = tag](bool, std::string text) {
            gathering->texts.Set(tag, std::move(text));
            if (--gathering->left == 0) gathering->callback(true, std::move(gathering->texts), {});
        });
    }
}

void StringSerializedDataContainer::WriteCache(bool forceSynchronousSerialization, ResultCallback callback) {
    auto write = std::make_shared<PendingWrite>(PendingWrite{.number = BeginPush(), .callback = std::move(callback)});
    _pendingWrites.push_back(write);
    GroupByTagsAndSerialize(
        *_cache, forceSynchronousSerialization, [self = WeakSelf(), write](bool, TextEntries texts, std::string) {
            const auto container = std::static_pointer_cast<StringSerializedDataContainer>(self.lock());
            if (!container || write->settled) return;
            std::erase(container->_pendingWrites, write);
            container->Land(
                write->number,
                [&](ResultCallback landed) {
                    container->_formatter->PushData(std::move(texts), container->Provider()->DataIdentifier());
                    container->Provider()->SaveAll(std::move(landed));
                },
                std::move(write->callback));
        });
}

void StringSerializedDataContainer::FinishPendingSaves() {
    if (_pendingWrites.empty() || !_formatter || !_cache) return;
    auto writes = std::exchange(_pendingWrites, {});
    for (const auto& write : writes) write->settled = true;
    // The cache holds everything those saves held, or newer values of it.
    WriteCache(true, [writes = std::move(writes)](const DataResult& result) {
        for (const auto& write : writes) Report(write->callback, result);
    });
}

void StringSerializedDataContainer::SaveAll(const PropertiesData& propertiesData, bool forceSynchronousSerialization,
                                            ResultCallback callback) {
    if (!_formatter) return Report(callback, Failed(DataErrorCodes::CannotSaveData, "The container has no formatter."));
    // Most saves hand over the same records as the last one.
    if (!_cache || *_cache != propertiesData) _cache = propertiesData;
    WriteCache(forceSynchronousSerialization, std::move(callback));
}

void StringSerializedDataContainer::SaveProperties(const PropertiesData& propertiesData,
                                                   bool forceSynchronousSerialization, ResultCallback callback) {
    if (!_formatter) return Report(callback, Failed(DataErrorCodes::CannotSaveData, "The container has no formatter."));
    LoadIfEmpty();
    for (const auto& [key, record] : propertiesData) _cache->insert_or_assign(key, record);
    WriteCache(forceSynchronousSerialization, std::move(callback));
}

void StringSerializedDataContainer::SaveProperty(
    const PropertyDataPtr& propertyData, bool forceSynchronousSerialization,
    std::function<void(const PropertyDataPtr&, const DataResult&)> callback) {
    const auto reported = [propertyData, callback = std::move(callback)](const DataResult& result) {
        if (callback) callback(propertyData, result);
    };
    if (!_formatter) return reported(Failed(DataErrorCodes::CannotSaveData, "The container has no formatter."));
    LoadIfEmpty();
    _cache->insert_or_assign(propertyData->Key(), propertyData);
    WriteCache(forceSynchronousSerialization, reported);
}

void StringSerializedDataContainer::DeleteProperty(const std::string& key, bool forceSynchronousSerialization,
                                                   ResultCallback callback) {
    if (!_formatter) return Report(callback, Failed(DataErrorCodes::PropertyNotFound));
    LoadIfEmpty();
    if (!_cache->erase(key)) return Report(callback, Failed(DataErrorCodes::PropertyNotFound));
    WriteCache(forceSynchronousSerialization, std::move(callback));
}

void StringSerializedDataContainer::DeleteProperties(const std::vector<std::string>& keys,
                                                     bool forceSynchronousSerialization, ResultCallback callback) {
    if (!_formatter) return Report(callback, Failed(DataErrorCodes::PropertyNotFound));
    LoadIfEmpty();
    for (const std::string& key : keys) {
        if (!_cache->contains(key)) return Report(callback, Failed(DataErrorCodes::PropertyNotFound));
    }
    for (const std::string& key : keys) _cache->erase(key);
    WriteCache(forceSynchronousSerialization, std::move(callback));
}

}  // namespace Helvanta::Data
