#pragma once

#include "backend/game/NetworkSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

class AssemblyCompany;
struct GameplayLoadedGameEvent;

// Posts the player's score of an event, the event company's trophies, to the board named after the company, whenever
// play could have changed it: an objective completed or claimed, a rank-up, a line opened. Nothing is posted at the
// event's first rank, nor in the main company. Loading an event company sends again what was sent and not confirmed.
class ScoreSystem : public GameSystem {
    REFLECTED(ScoreSystem);

    // The category of a company: its name, and the keys of the event's or the main company's scores.
    class ScoreCategory : public NetworkSystem::IScoreCategory {
    public:
        explicit ScoreCategory(const AssemblyCompany& company);
        const std::string& Identifier() const override { return _identifier; }
        PrefsKeysEnum LastSentScorePrefsKey() const override { return _lastSent; }
        PrefsKeysEnum LastConfirmedScorePrefsKey() const override { return _lastConfirmed; }
        int EventId() const override { return _eventId; }

    private:
        std::string _identifier;
        PrefsKeysEnum _lastSent;
        PrefsKeysEnum _lastConfirmed;
        int _eventId = 0;
    };

    void AwakeSystem() override;
    void RemoveSystem() override;

    static float CalculateScore(const AssemblyCompany& company);

private:
    void CompanyLoadedHandler(const GameplayLoadedGameEvent& event);
    void TrySendCurrentScore();

    Subscription _loaded;
    DisposableGroup _companyDisposables;
    // The last event company loaded; kept while a main company plays.
    Ref<AssemblyCompany> _currentCompany;
};
