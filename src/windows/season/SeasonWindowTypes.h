/*
 * Declares the two set-up calls for the season windows' types.
 */
#pragma once

class MediationBinder;
class TypeRegistry;

void RegisterSeasonWindowTypes(TypeRegistry& types);
void BindSeasonWindows(MediationBinder& binder);
