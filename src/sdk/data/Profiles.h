#pragma once

#include <string>
#include <vector>

#include "sdk/data/config/DataConfigNode.h"

namespace Helvanta::Data {

using IProfile = Configuration::ProfileDefinition;

// Whether a profile keeps any data in the containers that were asked.
struct ProfileState {
    std::string Key;
    bool IsEmpty = true;
};

// The configured profiles. Each keeps its data apart under its unique identifier; the default one has none.
class Profiles {
public:
    static constexpr const char* FirstProfileUniqueId = "";

    // Without any configured profile there is one, "DefaultProfile", stored under the plain keys.
    void Initialize(const std::vector<Configuration::ProfileDefinition>& configuredProfiles);

    std::vector<std::string> GetProfilesKeys() const;
    const std::vector<IProfile>& GetProfiles() const { return _profilesDefinitions; }
    const IProfile* GetProfile(const std::string& profileKey) const;
    const IProfile* GetProfileByIdentifier(const std::string& profileIdentifier) const;
    bool ProfileExists(const std::string& profileKey) const { return GetProfile(profileKey); }
    bool ProfileExistsByIdentifier(const std::string& identifier) const { return GetProfileByIdentifier(identifier); }

private:
    std::vector<IProfile> _profilesDefinitions;
};

}  // namespace Helvanta::Data
