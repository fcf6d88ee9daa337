#pragma once

#include "engine/scene/Component.h"

// Hands the crash reporter what it needs: the stack of every exception that the game logs, at start the report of
// a crash in the last run, and once the ads' facade has started, the player's app-instance id to tag the reports with.
class CrashlyticsCallstack : public Component {
    REFLECTED(CrashlyticsCallstack);

    void LogMessage(const std::string& message);

private:
    void Awake() override;
    void SetupCrashlitics();
    void SetUserId();
};
