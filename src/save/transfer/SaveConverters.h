#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflection/JsonMapping.h"

struct SaveExportEntry;

// Turns a value into text and back.
template <class T>
class IConverter {
public:
    virtual ~IConverter() = default;
    virtual std::string Write(const T& value) const = 0;
    // Throws DataError for text that does not hold a T.
    virtual T Read(std::string_view text) const = 0;
};

// A value written and read back through whichever converter is given.
template <class T>
struct Exporter {
    static std::string Export(const IConverter<T>& converter, const T& value) { return converter.Write(value); }
};

template <class T>
struct Importer {
    static void Import(const IConverter<T>& converter, std::string_view text, T& value) {
        value = converter.Read(text);
    }
};

// The same pair as the configuration's conversion layer knows it.
template <class T>
struct IExporter : Exporter<T> {};
template <class T>
struct IImporter : Importer<T> {};

// Any described value as the JSON of its description, written and read as the rest of the game's data is.
template <class T>
class JsonConverter final : public IConverter<T> {
public:
    std::string Write(const T& value) const override { return ToJsonText(value); }
    T Read(std::string_view text) const override {
        T value{};
        FromJsonText(text, value);
        return value;
    }
};

// The form of an exported save: a JSON array of its entries, gzipped and written as Base64.
class SaveExportConverter final : public IConverter<std::vector<SaveExportEntry>> {
public:
    std::string Write(const std::vector<SaveExportEntry>& entries) const override;
    std::vector<SaveExportEntry> Read(std::string_view text) const override;
    // The JSON of an exported file, for a developer to read; empty when it is none.
    static std::string Unpack(std::string_view text);
};
