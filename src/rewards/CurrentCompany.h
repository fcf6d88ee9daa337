#pragma once

class AssemblyCompany;
class IconsSettings;

// The company being played, which is the one that rewards are paid to. Both throw before one has loaded.
namespace CurrentCompany {

AssemblyCompany& Get();
const IconsSettings& Icons();

}  // namespace CurrentCompany
