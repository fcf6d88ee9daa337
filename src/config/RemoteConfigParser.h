#pragma once

class AssemblyCompany;
struct RemoteConfigDto;

// Hands a balance document to everything that takes numbers from it. The company is a template, not the live one.
namespace RemoteConfigParser {

// An exception of one consumer passes out; those before it keep what they took.
void LoadData(const RemoteConfigDto& remoteConfigDto, AssemblyCompany& assemblyCompany);

// Applies the document that ships with the game, once per run: later calls would undo a download.
// The main company's comes first, since it feeds settings that all companies share. Throws DataError for a bad file.
void LoadBundled(AssemblyCompany& assemblyCompany);

}  // namespace RemoteConfigParser
