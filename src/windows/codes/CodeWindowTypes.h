#pragma once

class MediationBinder;
class TypeRegistry;

// The windows of invitations and codes.
void RegisterCodeWindowTypes(TypeRegistry& types);
void BindCodeWindows(MediationBinder& binder);
