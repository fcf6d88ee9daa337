#pragma once

#include <memory>
#include <string>
#include <vector>

// The device's local notifications: the schedule of this run, each shown through the notification centre once its
// time on the wall clock has come, while the game runs or is minimised. What is still due when the game ends is the
// game's to schedule again at its next start.
namespace LocalNotifications {

struct Notification {
    int id = 0;
    std::string title;
    std::string text;
    // Seconds since 1970, UTC.
    double fireTime = 0;
};

// Where due notifications appear: the desktop's notification service, or a test's recorder.
class INotificationCenter {
public:
    virtual ~INotificationCenter() = default;
    virtual void Show(const Notification& notification) = 0;
    // Whether what is shown reaches the player: a desktop without a notification service shows nothing.
    virtual bool Reachable() { return true; }
};

// Ids are never reused within a run.
int Schedule(std::string title, std::string text, double fireTime);
void Cancel(int id);
void CancelAll();
// Those not shown yet, by fire time.
std::vector<Notification> Pending();
// Shows, and takes off the schedule, every notification due by the wall clock.
void ShowDue();

// Asks the centre whether it can show anything now.
bool Reachable();

// In place of the desktop's service; null gives it back.
void SetCenter(std::unique_ptr<INotificationCenter> center);

}  // namespace LocalNotifications
