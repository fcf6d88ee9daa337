/*
 * Passes the bare event name to the engine's shared journal, without parameters.
 */
#include "platform/analytics/FacebookAppEvents.h"

#include "engine/core/Engine.h"
#include "platform/analytics/AnalyticsJournal.h"

void FacebookAppEvents::LogAppEvent(std::string_view name) {
    Engine::Get<AnalyticsJournal>().Record(AnalyticsJournal::Facebook, name);
}
