/*
 * Declares two free functions, one given the type registry, one the binder.
 */
#pragma once

class MediationBinder;
class TypeRegistry;

void RegisterEventWindowTypes(TypeRegistry& types);
void BindEventWindows(MediationBinder& binder);
