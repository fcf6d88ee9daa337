#include "sdk/data/containers/StringSerializedDataContainer.h"

#include <atomic>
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
    SetAllData(Layout(std::move(dataGroups), dataIdentifier));
}

TextEntries StringContainerToDictionaryProviderFormatter::Layout(TextEntries dataGroups,
                                                                 const std::string& dataIdentifier) {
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
    return entries;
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
    CacheChanged();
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
            CacheChanged();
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

namespace {

// A record's copy as the walk took it, and the key it is filed under where that is not its own.
struct Entry {
    PropertyData::Snapshot snapshot;
    std::optional<std::string> otherKey;
};
// In small blocks: one piece as long as all records would have the allocator tidy up the frame's garbage first.
using Records = std::deque<Entry>;

Json GroupJson(const Records& records) {
    Json group = Json::object();
    for (const Entry& entry : records)
        group[entry.otherKey ? *entry.otherKey : entry.snapshot.Key()] = entry.snapshot.ToJson();
    return group;
}

}  // namespace

struct StringSerializedDataContainer::Groups {
    std::vector<std::pair<std::string, std::shared_ptr<Records>>> byTag;
};

std::shared_ptr<StringSerializedDataContainer::Groups> StringSerializedDataContainer::Gather(
    const PropertiesData& propertiesData) {
    if (propertiesData.empty()) return nullptr;
    const bool walkingCache = _cache && &propertiesData == &*_cache;
    const bool asPlaced = walkingCache && _placedFor == _cacheVersion && _placed.size() == propertiesData.size();
    // Most saves change a few values of many: only their records are copied again, into the last walk's copies.
    if (asPlaced && RetakeMarked()) return _gathered->byTag.empty() ? nullptr : _gathered;
    // Here only the values are copied, and only those that changed since the last save; the records are written out
    // where the text is made, on a worker when the container serializes there. A record filed under its own key, as
    // they all are, is written under the key that its snapshot took.
    auto gathered = std::make_shared<Groups>();
    auto& groups = gathered->byTag;
    // Into the room of the walk before the last one, which asks the allocator for nothing.
    std::vector<Placed>& placed = _placedNext;
    // Over the cache as the last walk found it, a record whose own fields stood still goes where it went then, without
    // its key and tag being read: most saves change values only. The first record that moved has the walk start over.
    // A walk that places the records anew has them mark their changes at their new places; one that finds them where
    // they were keeps their marks, unless another reader took some of them over.
    const auto walk = [&](bool asPlaced) {
        groups.clear();
        placed.clear();
        std::shared_ptr<ChangeMarks> marks;
        if (walkingCache && (!asPlaced || !_marks || _marks->Lost())) {
            marks = std::make_shared<ChangeMarks>(propertiesData.size());
        } else if (walkingCache) {
            // Each record is copied again here, whatever it marked.
            _marks->Take(_marked);
        }
        if (asPlaced)
            for (const std::string& tag : _placedTags) groups.emplace_back(tag, std::make_shared<Records>());
        auto last = _placed.begin();
        for (const auto& [key, record] : propertiesData) {
            const Placed* was = asPlaced ? &*last++ : nullptr;
            if (!record) {
                if (walkingCache) placed.push_back({nullptr, 0, 0, 0, false});
                continue;
            }
            std::uint32_t group = 0;
            bool otherKey = false;
            if (was) {
                if (was->record != record.get() || was->fieldsRevision != record->FieldsRevision()) return false;
                group = was->group;
                otherKey = was->otherKey;
            } else {
                const std::string& tag = record->Tag();
                const auto found =
                    std::ranges::find(groups, tag, &std::pair<std::string, std::shared_ptr<Records>>::first);
                group = static_cast<std::uint32_t>(found - groups.begin());
                if (found == groups.end()) groups.emplace_back(tag, std::make_shared<Records>());
                otherKey = key != record->Key();
            }
            Records& records = *groups[group].second;
            const auto index = static_cast<std::uint32_t>(records.size());
            if (marks) record->Watch(marks, static_cast<std::uint32_t>(placed.size()));
            Entry& entry = records.emplace_back(Entry{record->TakeSnapshot(), std::nullopt});
            if (otherKey) entry.otherKey = key;
            if (walkingCache) placed.push_back({record.get(), record->FieldsRevision(), group, index, otherKey});
        }
        if (marks) _marks = std::move(marks);
        return true;
    };
    const bool reused = asPlaced && walk(true);
    if (!reused) walk(false);
    if (walkingCache) {
        std::swap(_placed, _placedNext);
        if (!reused) {
            _placedTags.clear();
            for (const auto& [tag, records] : groups) _placedTags.push_back(tag);
        }
        _placedFor = _cacheVersion;
        _gathered = gathered;
    }
    _placedNext.clear();
    if (groups.empty()) return nullptr;
    return gathered;
}

bool StringSerializedDataContainer::RetakeMarked() {
    if (!_marks || _marks->Lost() || !_gathered) return false;
    // A write that still holds the copies may be reading them on its worker. One that let go of them there read them
    // before it did, which the fence orders before the changes here.
    if (_gathered.use_count() != 1) return false;
    for (const auto& [tag, records] : _gathered->byTag)
        if (records.use_count() != 1) return false;
    std::atomic_thread_fence(std::memory_order_acquire);
    _marks->Take(_marked);
    for (const std::uint32_t place : _marked) {
        const Placed& at = _placed[place];
        if (!at.record) continue;
        // Its key or tag may have moved: the walk finds out where it goes now.
        if (at.record->FieldsRevision() != at.fieldsRevision) return false;
        (*_gathered->byTag[at.group].second)[at.index].snapshot = at.record->TakeSnapshot();
    }
    return true;
}

TextEntries StringSerializedDataContainer::Texts(const Groups& groups,
                                                 const std::function<std::string(const Json&)>& serialize) {
    TextEntries texts;
    for (const auto& [tag, records] : groups.byTag) texts.Set(tag, serialize(GroupJson(*records)));
    return texts;
}

void StringSerializedDataContainer::GroupByTagsAndSerialize(
    const PropertiesData& propertiesData, bool forceSynchronousSerialization,
    std::function<void(bool, TextEntries, std::string)> callback) {
    const std::shared_ptr<Groups> gathered = Gather(propertiesData);
    if (!gathered) return callback(true, {}, {});
    struct Gathering {
        std::size_t left;
        TextEntries texts;
        std::function<void(bool, TextEntries, std::string)> callback;
    };
    auto gathering = std::make_shared<Gathering>(Gathering{gathered->byTag.size(), {}, std::move(callback)});
    for (auto& [tag, records] : gathered->byTag) {
        // Shared with the container's own, which it changes only once nothing else holds them.
        const auto build = [records = records] { return GroupJson(*records); };
        TrySerialize(build, forceSynchronousSerialization, [gathering, tag = tag](bool, std::string text) {
            gathering->texts.Set(tag, std::move(text));
            if (--gathering->left == 0) gathering->callback(true, std::move(gathering->texts), {});
        });
    }
}

void StringSerializedDataContainer::WriteCache(bool forceSynchronousSerialization, ResultCallback callback) {
    // A provider that writes the texts as it makes them takes the walk's copies straight to its store's worker: the
    // frame hears of this save once more only when it is done. Only where no save of this container is on a worker
    // still, so that each lands in its turn.
    auto* makes = dynamic_cast<IMakesTextsAsItWrites*>(Provider().get());
    if (makes && _pendingWrites.empty() && !forceSynchronousSerialization && SerializesOnWorker() &&
        makes->MakesTextsAsItWrites()) {
        if (std::shared_ptr<Groups> gathered = Gather(*_cache)) {
            auto make = [gathered = std::move(gathered), serialize = SerializerForAnyThread(),
                         identifier = Provider()->DataIdentifier()] {
                return StringContainerToDictionaryProviderFormatter::Layout(Texts(*gathered, serialize), identifier);
            };
            return Land(
                BeginPush(),
                [&](ResultCallback landed) { makes->SaveAllAsItWrites(std::move(make), std::move(landed)); },
                std::move(callback));
        }
    }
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
    if (!_cache || *_cache != propertiesData) {
        _cache = propertiesData;
        CacheChanged();
    }
    _cacheGathering.reset();
    WriteCache(forceSynchronousSerialization, std::move(callback));
}

void StringSerializedDataContainer::SaveHeld(const PropertiesData& held, std::uint64_t gathering,
                                             bool forceSynchronousSerialization, ResultCallback callback) {
    if (!_formatter) return Report(callback, Failed(DataErrorCodes::CannotSaveData, "The container has no formatter."));
    // The controller's records as the cache took them last: nothing to compare. (A gathering of 0 is none.)
    if (gathering == 0 || _cacheGathering != gathering) {
        if (!_cache || *_cache != held) {
            _cache = held;
            CacheChanged();
        }
        if (gathering != 0) _cacheGathering = gathering;
    }
    WriteCache(forceSynchronousSerialization, std::move(callback));
}

void StringSerializedDataContainer::SaveProperties(const PropertiesData& propertiesData,
                                                   bool forceSynchronousSerialization, ResultCallback callback) {
    if (!_formatter) return Report(callback, Failed(DataErrorCodes::CannotSaveData, "The container has no formatter."));
    LoadIfEmpty();
    for (const auto& [key, record] : propertiesData) _cache->insert_or_assign(key, record);
    CacheChanged();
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
    CacheChanged();
    WriteCache(forceSynchronousSerialization, reported);
}

void StringSerializedDataContainer::DeleteProperty(const std::string& key, bool forceSynchronousSerialization,
                                                   ResultCallback callback) {
    if (!_formatter) return Report(callback, Failed(DataErrorCodes::PropertyNotFound));
    LoadIfEmpty();
    if (!_cache->erase(key)) return Report(callback, Failed(DataErrorCodes::PropertyNotFound));
    CacheChanged();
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
    CacheChanged();
    WriteCache(forceSynchronousSerialization, std::move(callback));
}

}  // namespace Helvanta::Data
