#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

// One step in the history of the company's save format.
class ISaveConverter {
public:
    virtual ~ISaveConverter() = default;

    virtual int FromVersion() const = 0;
    virtual int TargetVersion() const = 0;
    virtual Json Convert(Json document) const = 0;
};

// Brings a saved company up to the current format, one version at a time.
class SaveConverterConfig {
public:
    static constexpr const char* VersionKey = "version";

    // Holds the steps that the game ships.
    SaveConverterConfig();

    // Throws std::invalid_argument for a step that does not raise the version.
    void AddConverter(std::unique_ptr<ISaveConverter> converter);
    // Where the chain ends: the version of a save that is written from scratch.
    int CurrentVersion() const;
    // A document without a readable version counts as version 0. Throws DataError unless the text is a JSON object.
    std::string Convert(std::string_view text) const;

private:
    const ISaveConverter* StepFrom(int version) const;

    std::vector<std::unique_ptr<ISaveConverter>> _converters;
};
