/*
 * Holds the configured profiles in their configured order and looks them up by key or by unique
 * identifier, with a linear search that gives null when nothing matches.
 */
#include "sdk/data/Profiles.h"

#include <algorithm>

namespace Helvanta::Data {

void Profiles::Initialize(const std::vector<Configuration::ProfileDefinition>& configuredProfiles) {
    // Replaces the whole list, so pointers handed out by the lookups before this call are no
    // longer valid.
    _profilesDefinitions = configuredProfiles;
    if (_profilesDefinitions.empty()) _profilesDefinitions.push_back({.key = "DefaultProfile", .uniqueIdentifier = ""});
}

std::vector<std::string> Profiles::GetProfilesKeys() const {
    std::vector<std::string> keys;
    for (const IProfile& profile : _profilesDefinitions) keys.push_back(profile.key);
    return keys;
}

const IProfile* Profiles::GetProfile(const std::string& profileKey) const {
    // The first match wins: of two profiles with the same key, the later one cannot be reached
    // here.
    const auto found = std::ranges::find(_profilesDefinitions, profileKey, &IProfile::key);
    return found == _profilesDefinitions.end() ? nullptr : &*found;
}

const IProfile* Profiles::GetProfileByIdentifier(const std::string& profileIdentifier) const {
    const auto found = std::ranges::find(_profilesDefinitions, profileIdentifier, &IProfile::uniqueIdentifier);
    return found == _profilesDefinitions.end() ? nullptr : &*found;
}

}  // namespace Helvanta::Data
