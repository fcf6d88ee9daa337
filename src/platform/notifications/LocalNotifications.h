#pragma once

#include <memory>
#include <string>
#include <vector>

// The device's local notifications: the schedule of this run, each shown through the notification centre once its
// time on the wall clock has come, while the game runs or is minimised. What is still due when the game ends is the
// game's to schedule again at its next start.
namespace LocalNotifications {

// How far a channel's notifications may interrupt the player, as the phone ranks it.
enum class Importance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

// What notifications are sent on. The player finds each channel by its name and description among the game's
// notification settings, and its notifications show as it says.
struct Channel {
    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
    // The id of a group of channels; empty for none.
    std::string group;
    bool showsBadge = false;
    bool enablesLights = false;
    bool enablesVibration = false;
    bool bypassesDoNotDisturb = false;

    bool operator==(const Channel&) const = default;
};

struct Notification {
    int id = 0;
    // The id of its channel.
    std::string channel;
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

// A channel registered again under its id takes the place of the one before: there is one for each id, as on the
// phone.
void RegisterChannel(Channel channel);
// In the order of their first registration.
std::vector<Channel> Channels();

// Ids are never reused within a run. One whose channel is not registered when it falls due is not shown, as the
// phone drops it.
int Schedule(std::string channel, std::string title, std::string text, double fireTime);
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
