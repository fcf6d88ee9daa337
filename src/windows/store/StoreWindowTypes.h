#pragma once

class MediationBinder;
class TypeRegistry;

// The store's windows and the boost popup.
void RegisterStoreWindowTypes(TypeRegistry& types);
void BindStoreWindows(MediationBinder& binder);
