/*
 * Declares the registration and binding of the reward windows' types.
 */
#pragma once

class MediationBinder;
class TypeRegistry;

void RegisterRewardWindowTypes(TypeRegistry& types);
void BindRewardWindows(MediationBinder& binder);
