/*
 * Converts values to JSON text and back behind an interface. The exporter and importer keep no
 * state and pass everything to whichever converter the caller supplies.
 */
#pragma once

#include <string>

#include "engine/core/reflection/JsonMapping.h"

// Turns a value into text and back, for tools that exchange balance data with the designers' sheets.
template <class T>
class IConverter {
public:
    virtual ~IConverter() = default;

    virtual std::string Write(const T& value) const = 0;
    virtual T Read(const std::string& data) const = 0;
};

template <class T>
class JsonConverter : public IConverter<T> {
public:
    std::string Write(const T& value) const override { return ToJsonText(value, Options); }
    T Read(const std::string& data) const override {
        // T needs a default constructor, since the text is read into this value-initialised
        // object.
        T value{};
        FromJsonText(data, value, Options);
        return value;
    }

private:
    // Shared by both directions, so the enum numbers that Write produces are read back under the
    // same setting.
    static constexpr JsonOptions Options{.enumsAsNumbers = true, .unknownIsError = false};
};

template <class T>
struct IExporter {
    std::string Export(const IConverter<T>& converter, const T& data) const { return converter.Write(data); }
};

template <class T>
struct IImporter {
    T Import(const IConverter<T>& converter, const std::string& data) const { return converter.Read(data); }
};
