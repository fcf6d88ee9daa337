#pragma once

struct OpenWindowOptions;

// What the player is told about events in the plain information window.
namespace EventNotices {

void ShowComingSoon();
void ShowNoEvent(const OpenWindowOptions& options);
// The leaderboard could not be reached: for want of a connection, when the game is offline.
void ShowNoStanding();
// For a player inside an event that has ended. Its button leads back to the main company.
void ShowFinished();

}  // namespace EventNotices
