#pragma once

class MediationBinder;
class TypeRegistry;

// The placeholder ad that the mediation's stand-in shows.
void RegisterAdWindowTypes(TypeRegistry& types);
void BindAdWindows(MediationBinder& binder);
