/*
 * Walks a saved JSON document through a chain of converters, each one found by the version at
 * which the one before it ended. The same walk, started at 0, tells the current version. Both end
 * because AddConverter admits only steps that raise the version.
 */
#include "save/SaveConverterConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/NumberFormat.h"
#include "engine/core/reflection/Type.h"
#include "framework/log/BridgeLog.h"

namespace {

// Changes nothing but the version: the pattern for real steps.
class TestConverter : public ISaveConverter {
public:
    int FromVersion() const override { return 0; }
    int TargetVersion() const override { return 1; }
    Json Convert(Json document) const override {
        BridgeLog::Log("Test conversion", LogMessageType::EDITOR);
        return document;
    }
};

int VersionOf(const Json& document) {
    const auto version = document.find(SaveConverterConfig::VersionKey);
    if (version == document.end()) return 0;
    // The number 3 and the string "3" both give 3; null or 3.5 does not parse as an integer and
    // gives 0.
    return NumberFormat::TryParseInt(version->is_string() ? version->get<std::string>() : version->dump()).value_or(0);
}

}  // namespace

SaveConverterConfig::SaveConverterConfig() { AddConverter(std::make_unique<TestConverter>()); }

void SaveConverterConfig::AddConverter(std::unique_ptr<ISaveConverter> converter) {
    // A step from 2 to 2 would be found again and again, and the walks would never end.
    if (converter->TargetVersion() <= converter->FromVersion()) {
        throw std::invalid_argument("A save converter must raise the version");
    }
    _converters.push_back(std::move(converter));
}

// With the shipped step alone, 0 leads to 1, no step starts at 1, and the result is 1.
int SaveConverterConfig::CurrentVersion() const {
    int version = 0;
    while (const ISaveConverter* step = StepFrom(version)) version = step->TargetVersion();
    return version;
}

std::string SaveConverterConfig::Convert(std::string_view text) const {
    Json document = ParseJson(text);
    if (!document.is_object()) throw DataError("A save must be a JSON object");
    // A document whose version no step starts from skips the loop and is only formatted anew.
    for (const ISaveConverter* step = StepFrom(VersionOf(document)); step; step = StepFrom(step->TargetVersion())) {
        document = step->Convert(std::move(document));
        // Stamped after every step, so a converter need not write the version itself.
        document[VersionKey] = step->TargetVersion();
    }
    return document.dump(2);
}

const ISaveConverter* SaveConverterConfig::StepFrom(int version) const {
    // If two steps start at the same version, the one added first is taken.
    const auto step = std::ranges::find(_converters, version, &ISaveConverter::FromVersion);
    return step == _converters.end() ? nullptr : step->get();
}
