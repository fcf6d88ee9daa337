/*
 * Passes values to and from text through the converter that the caller supplies.
 */
#pragma once

#include <string>

// A text form of T.
template <class T>
class IConverter {
public:
    virtual ~IConverter() = default;
    virtual std::string Write(const T& value) const = 0;
    virtual T Read(const std::string& text) const = 0;
};

template <class T>
struct Exporter {
    static std::string Export(const IConverter<T>& converter, const T& value) { return converter.Write(value); }
};

template <class T>
struct Importer {
    // The value is assigned only after Read has returned, so a Read that throws leaves it
    // unassigned.
    static void Import(const IConverter<T>& converter, const std::string& text, T& value) {
        value = converter.Read(text);
    }
};
