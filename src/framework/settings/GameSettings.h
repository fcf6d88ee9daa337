#pragma once

#include "framework/settings/ASetting.h"

// Hands out the settings in content/settings/: one file per class, named after it and read on first use.
//
//     const float volume = GameSettings::GetSetting<AudioSettings>()->Volume;
class GameSettings {
public:
    // The setting of that class or, failing that, of a class derived from it. Without a file it is logged and empty.
    template <class T>
    static Ref<T> GetSetting() {
        static_assert(std::is_same_v<typename T::ReflectedSelf, T>, "A setting needs its own REFLECTED line");
        return static_cast<T*>(Find(T::StaticType()));
    }

    // Calls UseDefaultData() on every setting.
    static void ClearAll();
    // Settings get Init() again when they are next handed out.
    static void ClearCache();

private:
    static ASetting* Find(const ClassType& type);
};
