#pragma once

class MediationBinder;
class TypeRegistry;

// The wheel of fortune's stage, window and side windows, and the items that pay for its free spins.
void RegisterWheelWindowTypes(TypeRegistry& types);
void BindWheelWindows(MediationBinder& binder);
