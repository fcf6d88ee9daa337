/*
 * Converts described values to JSON and back by recursing over their Type. JsonWriter builds a
 * document from a value; JsonReader lays a document over an existing value and tracks the keys and
 * indices it is under. When reading fails, that path stays behind and goes into the error message.
 * Content files take the same route through ReadContent, which also applies "$base" and looks up
 * the line of the failure.
 */
#include "engine/core/reflection/JsonMapping.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Content.h"
#include "engine/core/reflection/Assign.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace {

constexpr const char* TypeKey = "$type";
using Path = std::vector<std::string>;

// Decides whether savedOnly has an effect on a class: one without any Saved field is still written
// and read in full.
bool HasSavedFields(const ClassType& type) {
    return std::ranges::any_of(type.Fields(), [](const Field& field) { return field.flags & Field::Saved; });
}

const std::string& SavedName(const Field& field) { return field.savedName.empty() ? field.name : field.savedName; }

Json FromScalar(const Scalar& scalar) {
    if (const auto* real = std::get_if<double>(&scalar)) {
        // JSON has no literals for these values, so they become text. ScalarToReal takes the words
        // back, since std::from_chars reads them regardless of case.
        if (std::isfinite(*real)) return *real;
        return std::isnan(*real) ? "NaN" : *real > 0 ? "Infinity" : "-Infinity";
    }
    if (const auto* flag = std::get_if<bool>(&scalar)) return *flag;
    if (const auto* integer = std::get_if<std::int64_t>(&scalar)) return *integer;
    if (const auto* text = std::get_if<std::string>(&scalar)) return *text;
    return nullptr;
}

Scalar ToScalar(const Json& json) {
    if (json.is_boolean()) return json.get<bool>();
    // This test comes first because is_number_integer is also true for unsigned numbers.
    // 9223372036854775808 does not fit an int64 and becomes a double, which ScalarToInteger then
    // refuses as out of range.
    if (json.is_number_unsigned() && json.get<std::uint64_t>() > INT64_MAX) return json.get<double>();
    if (json.is_number_integer()) return json.get<std::int64_t>();
    if (json.is_number()) return json.get<double>();
    if (json.is_string()) return json.get<std::string>();
    if (json.is_object()) throw DataError("expected a plain value, found an object");
    // [1, 2, 3] is another way to write a vector.
    std::string words;
    // Elements are joined by spaces, in the form ScalarToNumbers splits again: [1, 2, 3] gives "1
    // 2 3". Nested arrays flatten, so [[1, 2], [3]] gives the same text.
    for (const Json& element : json) words += (words.empty() ? "" : " ") + ScalarToText(ToScalar(element));
    return words;
}

class JsonWriter {
public:
    explicit JsonWriter(const JsonOptions& options) : _options(options) {}

    // Picks the JSON form by the kind of the type. An enum without enumsAsNumbers matches none of
    // the special branches and is written as a scalar at the end.
    Json Write(const Type& type, const void* value) {
        Json json;
        if (const auto* enumeration = type.As<EnumType>(); enumeration && _options.enumsAsNumbers) {
            json = enumeration->get(value);
        } else if (const auto* described = type.As<ClassType>()) {
            // Starting from an object makes a class with nothing to write come out as {} and not
            // as null.
            WriteFields(*described, value, json = Json::object());
        } else if (const auto* list = type.As<ListType>()) {
            // An empty list has to be [] and not null: the reader takes null as "leave as it is",
            // while [] empties the list.
            json = Json::array();
            list->forEach(value, [&](const void* element) { json.push_back(Write(list->element(), element)); });
        } else if (const auto* map = type.As<MapType>()) {
            json = Json::object();
            map->forEach(value, [&](const void* key, const void* entry) {
                // JSON keys are text, so an integer key 5 becomes "5".
                json[ScalarToText(ScalarOf(map->key(), key))] = Write(map->value(), entry);
            });
        } else if (const auto* pointer = type.As<PointerType>()) {
            json = WriteTarget(*pointer, pointer->get(value));
        } else if (const auto* wrapper = type.As<WrapperType>()) {
            wrapper->read(value, [&](const void* inner) { json = Write(wrapper->inner(), inner); });
        } else if (!type.As<ReferenceType>()) {
            // A reference gets no branch and stays null, so a list of references keeps its length.
            json = FromScalar(ScalarOf(type, value));
        }
        return json;
    }

private:
    void WriteFields(const ClassType& type, const void* instance, Json& json) {
        const bool savedOnly = _options.savedOnly && HasSavedFields(type);
        for (const Field& field : type.Fields()) {
            // The condition says when to skip. In the saved form only the Saved flag decides;
            // otherwise CopyOnly and Shorthand fields are left out.
            if (savedOnly ? !(field.flags & Field::Saved) : field.flags & (Field::CopyOnly | Field::Shorthand))
                continue;
            if (field.type().As<ReferenceType>()) continue;
            field.Read(instance, [&](const void* value) {
                // Adds to the object without replacing it, so a "$type" that WriteTarget put there
                // survives.
                json[savedOnly ? SavedName(field) : field.name] = Write(field.type(), value);
            });
        }
    }

    Json WriteTarget(const PointerType& pointer, PointerType::Target target) {
        if (!target.address) return nullptr;
        const auto* actual = target.type->As<ClassType>();
        // The class is named only where it differs from the declared one. `actual` is null for a
        // target that is no class, such as an optional number, so declaredInfo must be tested
        // before it is used.
        if (!pointer.declaredInfo || actual->Info() == *pointer.declaredInfo)
            return Write(*target.type, target.address);
        Json json{{TypeKey, actual->FullName()}};
        WriteFields(*actual, target.address, json);
        return json;
    }

    const JsonOptions& _options;
};

// Gives an empty text when no class is named, which also covers JSON that is not an object.
std::string ClassNameIn(const Json& json) {
    return json.is_object() && json.contains(TypeKey) ? ScalarToText(ToScalar(json[TypeKey])) : "";
}

class JsonReader {
public:
    explicit JsonReader(const JsonOptions& options) : _options(options) {}

    // After a failure, the keys and indices that lead to it.
    const Path& Where() const { return _path; }

    // The order of the branches decides what null means. A pointer is reset by it, and a wrapper
    // passes it on so that a wrapped pointer is reset too; for everything after that, null leaves
    // the value alone.
    void Read(const Type& type, void* value, const Json& json) {
        if (const auto* pointer = type.As<PointerType>()) {
            if (json.is_null()) return pointer->reset(value);
            const auto [address, target] = EmplaceNamed(*pointer, value, ClassNameIn(json));
            Read(*target, address, json);
        } else if (const auto* wrapper = type.As<WrapperType>()) {
            wrapper->write(value, [&](void* inner) { Read(wrapper->inner(), inner, json); });
        } else if (json.is_null()) {
            return;
        } else if (const auto* described = type.As<ClassType>()) {
            ReadFields(*described, value, json);
        } else if (const auto* list = type.As<ListType>()) {
            if (!json.is_array()) throw DataError("expected an array");
            std::size_t next = 0;
            list->fill(value, json.size(), [&](void* element) {
                // The callback gets only an address, so the index is counted here. This relies on
                // `fill` handing out the elements in order.
                const std::size_t index = next++;
                ReadAt(std::to_string(index), list->element(), element, json[index]);
            });
        } else if (const auto* map = type.As<MapType>()) {
            ReadEntries(*map, value, json);
        } else {
            AssignScalar(type, value, ToScalar(json));
        }
    }

private:
    // The pop is skipped when Read throws, and that is what keeps the path for Where. Restoring it
    // during unwinding would lose the place of the error.
    void ReadAt(const std::string& step, const Type& type, void* value, const Json& json) {
        _path.push_back(step);
        Read(type, value, json);
        _path.pop_back();
    }

    void ReadFields(const ClassType& type, void* instance, const Json& json) {
        // A class that only wraps one number may be written as that number.
        if (json.is_number() && type.Fields().size() == 1) {
            const Field& only = type.Fields().front();
            return only.Write(instance, [&](void* value) { Read(only.type(), value, json); });
        }
        if (!json.is_object()) throw DataError(fmt::format("expected a {} object", type.Name()));
        const bool savedOnly = _options.savedOnly && HasSavedFields(type);
        for (auto entry = json.begin(); entry != json.end(); ++entry) {
            // The stored form needs the exact saved name, while FindField also accepts a similar
            // one.
            if (const Field* field = savedOnly ? FindSaved(type, entry.key()) : type.FindField(entry.key())) {
                field->Write(instance, [&](void* value) { ReadAt(entry.key(), field->type(), value, *entry); });
            } else if (_options.unknownIsError && entry.key() != TypeKey) {
                // The unknown key joins the path so that the message points at it. "$type" is let
                // through because it names the class and is no field.
                _path.push_back(entry.key());
                throw DataError(type.Name() + " has no such field");
            }
        }
        // Has to follow the last field. A nested object gets here before the object that holds it,
        // since its own read ends inside the loop.
        RunAfterLoad(type, instance);
    }

    void ReadEntries(const MapType& type, void* map, const Json& json) {
        if (!json.is_object()) throw DataError("expected an object");
        // Unlike the fields of a class, old entries do not survive: the map ends up with just
        // those in the JSON.
        type.clear(map);
        for (auto entry = json.begin(); entry != json.end(); ++entry) {
            type.insert(
                map, [&](void* key) { ReadAt(entry.key(), type.key(), key, entry.key()); },
                [&](void* value) { ReadAt(entry.key(), type.value(), value, *entry); });
        }
    }

    // Compares exactly: a field "_gold" saved as "g" is found by "g" and not by "_gold".
    static const Field* FindSaved(const ClassType& type, const std::string& name) {
        for (const Field& field : type.Fields()) {
            if (field.flags & Field::Saved && SavedName(field) == name) return &field;
        }
        return nullptr;
    }

    // Held by reference, so the options must outlive the reader.
    const JsonOptions& _options;
    Path _path;
};

// Parses the text again, watching for the path: only a failure pays for knowing lines.
std::ptrdiff_t LineOf(const std::string& text, const Path& wanted) {
    using Event = Json::parse_event_t;
    std::istringstream stream(text);
    std::ptrdiff_t position = 0;
    Path path;
    std::vector<int> nextIndex;  // -1 inside an object
    // Follows the parser's events and keeps `path` equal to the place it is at. Given {, then "a":
    // [1, then 2] on three lines and the path a.1, the key sets "a", the array adds a step, 1
    // makes it "0" and 2 makes it "1". Two line breaks precede that point, so the result is 3.
    const auto watch = [&](int, Event event, Json& parsed) {
        if (event == Event::object_end || event == Event::array_end) {
            path.pop_back();
            nextIndex.pop_back();
            return true;
        }
        if (event == Event::key) {
            path.back() = parsed.get<std::string>();
        } else if (!path.empty() && nextIndex.back() >= 0) {
            path.back() = std::to_string(nextIndex.back()++);
        }
        // Only the first match counts, which for a field is its key. The parser reads one
        // character past a number to find its end; stepping back keeps a line break there from
        // being counted. The lower bound covers a failed tellg, which gives -1.
        if (position == 0 && path == wanted) position = std::max<std::ptrdiff_t>(stream.tellg() - std::streamoff(1), 0);
        if (event == Event::object_start || event == Event::array_start) {
            path.emplace_back();
            nextIndex.push_back(event == Event::array_start ? 0 : -1);
        }
        return true;
    };
    // The arguments after the callback turn exceptions off and allow comments.
    std::ignore = Json::parse(stream, watch, false, true);
    return 1 + std::count(text.begin(), text.begin() + position, '\n');
}

// `target` says what to fill once the document is known.
void ReadContent(std::string_view path, const std::function<PointerType::Target(const Json&)>& target) {
    const std::string text = Content::Read(path);
    const JsonOptions options;
    JsonReader reader(options);
    try {
        Json json = ParseJson(text);
        // The text must be parsed before the target is asked for, because the class to create may
        // be named in it.
        const auto [address, type] = target(json);
        // The base is filled in first so that this file's entries overwrite it. It goes through
        // ReadContent as well, so it may have a base of its own. The key is then erased, or
        // ReadFields would report it as an unknown field.
        if (const auto base = json.find("$base"); base != json.end() && base->is_string()) {
            ReadJsonContent(*type, address, base->template get<std::string>() + ".json");
            json.erase(base);
        }
        reader.Read(*type, address, json);
    } catch (const DataError& error) {
        // An empty path means that the failure lies outside the reader, for instance in the base
        // file, whose message already has its own place. This file's path is put in front of it.
        if (reader.Where().empty()) throw DataError(fmt::format("{}: {}", path, error.what()));
        throw DataError(fmt::format("{}:{}: {}: {}", path, LineOf(text, reader.Where()), fmt::join(reader.Where(), "."),
                                    error.what()));
    }
}

}  // namespace

void WriteJson(const Type& type, const void* value, Json& json, const JsonOptions& options) {
    json = JsonWriter(options).Write(type, value);
}

void ReadJson(const Type& type, void* value, const Json& json, const JsonOptions& options) {
    JsonReader reader(options);
    try {
        reader.Read(type, value, json);
    } catch (const DataError& error) {
        // Without a path there is nothing to add, so the original exception goes on unchanged.
        if (reader.Where().empty()) throw;
        throw DataError(fmt::format("{}: {}", fmt::join(reader.Where(), "."), error.what()));
    }
}

std::string WriteJsonText(const Type& type, const void* value, const JsonOptions& options) {
    // Writes one line without indentation and keeps non-ASCII characters. Bytes that are not valid
    // UTF-8 are replaced, where the default handler would throw.
    return JsonWriter(options).Write(type, value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void ReadJsonText(const Type& type, void* value, std::string_view text, const JsonOptions& options) {
    ReadJson(type, value, ParseJson(text), options);
}

void ReadJsonContent(const Type& type, void* value, std::string_view path) {
    // The target is fixed by the caller, so a "$type" at the top of the file does not change the
    // class.
    ReadContent(path, [&](const Json&) { return PointerType::Target{value, &type}; });
}

std::shared_ptr<Object> CreateFromJsonContent(std::string_view path, const ClassType& declared) {
    std::shared_ptr<Object> object;
    ReadContent(path, [&](const Json& json) {
        const std::string name = ClassNameIn(json);
        // Only this file's "$type" picks the class, not that of its base, which is read into the
        // object made here. `object` owns the instance while it is filled, so a failed read
        // destroys it.
        object = (name.empty() ? declared : TypeRegistry::Current().Require(name, declared.Info())).Create();
        return TargetOf(object.get());
    });
    return object;
}
