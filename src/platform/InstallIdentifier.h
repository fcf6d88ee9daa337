#pragma once

#include <string>

// Ids that a phone's SDKs make at random once per install, each kept in the data folder under a file name of its own.
// Without a data folder (a save in memory) an id lasts for the run.
namespace InstallIdentifier {

// The id kept under `file`, made now when there is none or it is damaged: eight, four, four, four and twelve
// lower-case hex digits, joined by dashes.
std::string Read(const std::string& file);

}  // namespace InstallIdentifier
