#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/async/Task.h"
#include "engine/core/reflection/Enum.h"
#include "engine/core/rx/Event.h"

// The kinds of full-screen and banner ads the mediation serves.
enum class MediationFormat { Interstitial, Rewarded, Banner, AppOpen };

// What the mediation says of one ad.
struct MediationAdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string CreativeIdentifier;
    std::string Placement;
    // US dollars for one impression.
    double Revenue = 0;
};

// Why an ad did not load or show.
struct MediationErrorInfo {
    enum class ErrorCode { NoFill, AdLoadFailed, DisplayFailed, NotLoaded };

    ErrorCode Code = ErrorCode::NoFill;
    std::string Message;
    std::string AdLoadFailureInfo;
    std::string MediatedNetworkErrorMessage;

    std::string CodeName() const;
    std::string ToString() const;
};

// The callbacks of one format. The first argument is the ad unit's identifier.
struct MediationCallbacks {
    Event<std::string, MediationAdInfo> Loaded;
    Event<std::string, MediationErrorInfo> LoadFailed;
    Event<std::string, MediationAdInfo> Displayed;
    Event<std::string, MediationErrorInfo, MediationAdInfo> DisplayFailed;
    Event<std::string, MediationAdInfo> Clicked;
    // Rewarded ads only: the player has earned the reward.
    Event<std::string, MediationAdInfo> Rewarded;
    Event<std::string, MediationAdInfo> Hidden;
    Event<std::string, MediationAdInfo> RevenuePaid;
};

// One ad on the screen, as the screen that draws it sees it. The screen tells it of the player's taps.
class MediationPlayback {
public:
    MediationPlayback(MediationFormat format, MediationAdInfo info, double seconds)
        : _format(format), _info(std::move(info)), _seconds(seconds) {}

    MediationFormat Format() const { return _format; }
    const MediationAdInfo& Info() const { return _info; }
    double Seconds() const { return _seconds; }
    double SecondsLeft() const { return _secondsLeft; }
    // The countdown is over: the reward is earned and the ad may be closed.
    bool Finished() const { return _secondsLeft <= 0; }
    bool Closed() const { return _closed; }

    void Click() { _clicks++; }
    // Before the countdown is over this leaves the ad early, without the reward.
    void Close() { _closed = true; }

private:
    friend class Mediation;

    MediationFormat _format;
    MediationAdInfo _info;
    double _seconds;
    double _secondsLeft = _seconds;
    bool _closed = false;
    int _clicks = 0;
};

// Stands in for the phone's ad mediation SDK. It initialises at once, loads after a short delay and shows a house ad
// for one of the maker's other games, which the game's screen draws. No ad network is called and no money is made,
// unless a test scripts a revenue. Everything answers on the main thread, on a later frame. Engine::Get<Mediation>().
class Mediation : public Object {
public:
    enum class Outcome {
        // The player watches to the end, then closes the ad (or it closes itself, see closeByItself).
        Watch,
        // The player leaves halfway, before the reward.
        CloseEarly,
        // The ad cannot be shown.
        DisplayFail,
        // One of the three, by chance.
        Random,
    };

    // What tests, the cheat console and the tester set.
    struct Script {
        // The share of loads that find an ad.
        double fill = 1;
        double loadSeconds = 0.5;
        // The countdown of one ad.
        double adSeconds = 5;
        double revenue = 0;
        Outcome outcome = Outcome::Watch;
        // Ends a watched ad when the countdown is over, as if the player closed it at once.
        bool closeByItself = false;
    };

    // Draws an ad and lets the player act on it; the subscription takes it off the screen.
    using Screen = std::function<Subscription(std::shared_ptr<MediationPlayback>)>;

    ~Mediation() override { EndLife(); }

    void Initialize(std::function<void()> completed);
    bool IsInitialized() const { return _initialized; }
    // Whom the ads are shown to, for the network's reports.
    void SetUserId(std::string userId) { _userId = std::move(userId); }
    const std::string& UserId() const { return _userId; }

    void Load(MediationFormat format, const std::string& adUnitId);
    bool IsReady(MediationFormat format, const std::string& adUnitId) const;
    void Show(MediationFormat format, const std::string& adUnitId, const std::string& placement);
    MediationCallbacks& Callbacks(MediationFormat format) { return _callbacks[format]; }

    Script& Scripted() { return _script; }
    // The house ads that can be shown, by creative id.
    void SetCreatives(std::vector<std::string> creatives) { _creatives = std::move(creatives); }
    // Without a screen an ad plays unseen, and closes by itself when the countdown is over.
    Subscription SetScreen(Screen screen);
    // The ad on the screen, if any.
    std::shared_ptr<const MediationPlayback> Playing() const { return _playing; }

    static std::string FormatName(MediationFormat format);

private:
    struct Unit {
        bool loading = false;
        std::optional<MediationAdInfo> loaded;
    };

    Task<> LoadAfterDelay(MediationFormat format, std::string adUnitId);
    Task<> Play(MediationFormat format, MediationAdInfo info, bool loaded);
    Outcome NextOutcome() const;
    Unit& UnitOf(MediationFormat format, const std::string& adUnitId) { return _units[{format, adUnitId}]; }

    bool _initialized = false;
    std::string _userId;
    Script _script;
    std::vector<std::string> _creatives;
    std::map<MediationFormat, MediationCallbacks> _callbacks;
    std::map<std::pair<MediationFormat, std::string>, Unit> _units;
    Screen _screen;
    std::shared_ptr<MediationPlayback> _playing;
    int _creativeTurn = 0;
};
DESCRIBE_ENUM(Mediation::Outcome, Watch, CloseEarly, DisplayFail, Random);
