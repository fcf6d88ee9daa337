#pragma once

class TypeRegistry;

// Every class of reward, and the settings and systems that serve them.
void RegisterRewardKindTypes(TypeRegistry& types);
