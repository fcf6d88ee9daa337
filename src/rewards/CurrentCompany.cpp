/*
 * Finds the played company through AssemblySiteSystem, and its icons through its name; nothing is
 * cached, so each call follows a change of company.
 */
#include "rewards/CurrentCompany.h"

#include "config/IconsSettings.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "framework/systems/Systems.h"

AssemblyCompany& CurrentCompany::Get() { return *Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany(); }

const IconsSettings& CurrentCompany::Icons() { return *AssemblyCompanySettings::Of(Get().Name()).Icons; }
