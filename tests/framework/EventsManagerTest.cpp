/*
 * Pins down how the event bus behaves when listeners change it in the middle of a send. Listeners
 * from the fixture append a letter to a shared string, and Send fires one Ping, returns that
 * string and empties it, so the letters show who was called and in which order. When a send
 * throws, the string is not emptied and its letters carry over.
 */
#include "framework/events/EventHandler.h"
#include "support/SystemsFixture.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

struct Ping {
    int value = 0;
};
struct LoudPing : Ping {};

class EventsManagerTest : public SystemsFixture {
protected:
    // Notes its name, and reacts the first time only.
    Subscription Listen(char name, std::function<void()> reaction = {}) {
        return EventsManager::AddListener<Ping>([this, name, reaction]() mutable {
            heard += name;
            // The reaction is moved out before it runs, so a nested send cannot start it again,
            // and the local copy stays alive even if the reaction disposes its own subscription.
            if (const auto once = std::exchange(reaction, nullptr)) once();
        });
    }
    std::string Send() {
        EventsManager::SendEvent<Ping>();
        return std::exchange(heard, "");
    }

    std::string heard;
};

struct Rejoiner : Object {
    void Join() { subscription = EventsManager::AddListener<Ping>(this, &Rejoiner::OnPing); }
    void OnPing() {
        ++calls;
        Join();
    }
    void Count(const Ping& ping) { calls += ping.value; }

    int calls = 0;
    Subscription subscription;
};

TEST_F(EventsManagerTest, ListenersMayAddRemoveAndSendAgainDuringASend) {
    Subscription a, b, c, d;
    a = Listen('a', [&] {
        a.Dispose();
        b.Dispose();
        d = Listen('d');
    });
    b = Listen('b');
    c = Listen('c', [&] {
        heard += '(';
        EventsManager::SendEvent<Ping>();
        heard += ')';
    });
    // The reaction of a drops b and adds d, so b is skipped and d still gets a turn in this send.
    // The nested send reaches c and d, giving (cd), before the outer one moves on to d.
    EXPECT_EQ(Send(), "ac(cd)d");
    EXPECT_EQ(Send(), "cd");

    // Listeners are matched on the exact event type, so a derived LoudPing does not reach those of
    // Ping.
    EventsManager::SendEvent<LoudPing>();
    EXPECT_EQ(heard, "");
}

TEST_F(EventsManagerTest, AMethodIsCalledOncePerSend) {
    Rejoiner rejoiner;
    rejoiner.Join();
    Send();
    Send();
    EXPECT_EQ(rejoiner.calls, 2);

    Rejoiner twice, other;
    for (Rejoiner* target : {&twice, &twice, &other})
        EventsManager::AddListener<Ping>(target, &Rejoiner::Count).AddTo(target);
    EventsManager::SendEvent(Ping{1});
    // twice was added two times but heard 1 once. This takes away one registration, so it still
    // hears 10; after the next removal it misses 100, which leaves 1 + 10 = 11.
    EventsManager::RemoveListener<Ping>(&twice, &Rejoiner::Count);
    EventsManager::SendEvent(Ping{10});
    EventsManager::RemoveListener<Ping>(&twice, &Rejoiner::Count);
    EventsManager::SendEvent(Ping{100});
    EXPECT_EQ(twice.calls, 11);
    EXPECT_EQ(other.calls, 111);
}

TEST_F(EventsManagerTest, AMethodThatIsAddedAgainBeforeItsTurnIsStillCalled) {
    Rejoiner rejoiner;
    const Subscription first = Listen('a', [&] { rejoiner.Join(); });
    rejoiner.Join();
    Send();
    EXPECT_EQ(rejoiner.calls, 1);
}

TEST_F(EventsManagerTest, ALambdaThatKeepsRejoiningEndsInAnErrorNotAHang) {
    Subscription subscription;
    // Each lambda counts as a new listener, unlike a method added again, so the send keeps finding
    // one more until the bus throws.
    std::function<void()> join = [&] { subscription = EventsManager::AddListener<Ping>([&] { join(); }); };
    join();
    EXPECT_THROW(Send(), std::logic_error);
}

TEST_F(EventsManagerTest, AnErrorEndsTheSendAndTheBusGoesOn) {
    const Subscription a = Listen('a', [] { throw std::runtime_error("broken"); }), b = Listen('b');
    EXPECT_THROW(Send(), std::runtime_error);
    // The first a is left over from the failed send, which never reached b. The reaction was used
    // up then, so a does not throw again.
    EXPECT_EQ(Send(), "aab");

    const Subscription c = Listen('c', [] { Systems::Remove<EventsManager>(); });
    EXPECT_EQ(Send(), "abc");
    EXPECT_EQ(Send(), "");
}

TEST_F(EventsManagerTest, SingleUsageListenersHearOneEvent) {
    std::vector<int> values;
    const auto note = [&](const Ping& ping) { values.push_back(ping.value); };
    const auto next = EventsManager::AddSingleUsageListener<Ping>(note);
    // Events that the filter rejects do not use the listener up: 1 and 2 pass by, 3 is taken and 4
    // comes too late.
    const auto third = EventsManager::AddSingleFilteredUsageListener<Ping>([](Ping p) { return p.value > 2; }, note);
    EventsManager::AddSingleUsageListener<Ping>(note).Dispose();
    for (const int value : {1, 2, 3, 4}) EventsManager::SendEvent(Ping{value});
    EXPECT_THAT(values, ElementsAre(1, 3));
}

TEST_F(EventsManagerTest, AHandlerComponentListensWhileItsObjectLives) {
    const Ref<SceneObject> object = SceneObject::Create("Sign");
    CreateEventHandler<EventHandler<Ping>>(*object->AddComponent<Component>())->StartListening([&](Ping) {
        heard += 'h';
    });
    EXPECT_EQ(Send(), "h");
    object->DestroyImmediate();
    EXPECT_EQ(Send(), "");
}

TEST_F(EventsManagerTest, TheDevelopmentSwitchReportsTooManyListenersAfterCallingThem) {
    EventsManager::SetEnableDevelopmentExceptions(true);
    DisposableGroup listeners;
    // A send to 198 listeners passes and the 199th tips it over. The string then holds 199
    // letters, because the first Send emptied it and the throwing one did not.
    for (int i = 0; i < 198; ++i) listeners += Listen('x');
    Send();
    listeners += Listen('x');
    EXPECT_THROW(Send(), std::logic_error);
    EXPECT_EQ(heard.size(), 199u);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Recurrent Event!")));
}

}  // namespace
