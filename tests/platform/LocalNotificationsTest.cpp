#include <gmock/gmock.h>

#include "platform/notifications/LocalNotifications.h"
#include "support/EngineFixture.h"

namespace {

using LocalNotifications::Channel;
using LocalNotifications::Importance;
using LocalNotifications::Notification;
using testing::ElementsAre;
using testing::Field;

struct Recorder final : LocalNotifications::INotificationCenter {
    explicit Recorder(std::vector<Notification>& shown) : shown(shown) {}
    void Show(const Notification& notification) override { shown.push_back(notification); }
    std::vector<Notification>& shown;
};

class LocalNotificationsTest : public EngineFixture {
protected:
    LocalNotificationsTest() { LocalNotifications::SetCenter(std::make_unique<Recorder>(shown)); }

    std::vector<Notification> shown;
};

// As on the phone: one channel for each id, the last registration's settings, in the order the ids first came.
TEST_F(LocalNotificationsTest, AChannelRegisteredAgainTakesThePlaceOfTheOneBefore) {
    LocalNotifications::RegisterChannel({.id = "news", .name = "News", .importance = Importance::Low});
    LocalNotifications::RegisterChannel({.id = "offers", .name = "Offers"});
    LocalNotifications::RegisterChannel(
        {.id = "news", .name = "Headlines", .description = "What is new", .enablesVibration = true});
    const Channel headlines{.id = "news", .name = "Headlines", .description = "What is new", .enablesVibration = true};
    EXPECT_THAT(LocalNotifications::Channels(), ElementsAre(headlines, Field(&Channel::id, "offers")));
}

// A notification whose channel nobody registered is dropped when it falls due; the channel may come after the
// notification was scheduled.
TEST_F(LocalNotificationsTest, OnlyNotificationsOnARegisteredChannelAreShown) {
    LocalNotifications::Schedule("news", "first", "", StartTime + 10);
    LocalNotifications::Schedule("nowhere", "lost", "", StartTime + 10);
    LocalNotifications::RegisterChannel({.id = "news", .name = "News"});
    RunSeconds(11);
    LocalNotifications::ShowDue();
    EXPECT_THAT(shown, ElementsAre(Field(&Notification::title, "first")));
    EXPECT_TRUE(LocalNotifications::Pending().empty());
}

}  // namespace
