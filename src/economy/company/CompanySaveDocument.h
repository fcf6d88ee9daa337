#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/boosters/Booster.h"
#include "economy/elements/IUnlockable.h"
#include "economy/managers/ManagersCollection.h"

class AssemblyCompany;

// The player's progress in one company as plain values, in the shape in which it is stored.
// A save captures one and hands it to a worker; a load reads one in full before the company is touched.
struct CompanySaveDocument {
    REFLECTED_RECORD(CompanySaveDocument);

    // Stored as a bare number with two decimals, or as "Infinity".
    struct Amount {
        Scalar ToScalar() const;
        static Amount FromScalar(const Scalar& scalar);

        BigValue value;
    };

    struct ManagerLevel {
        REFLECTED_RECORD(ManagerLevel);

        ManagerBonusType bonusType{};
        int level = 0;
    };

    struct Managers {
        REFLECTED_RECORD(Managers);

        std::vector<ManagerLevel> levels;
    };

    // What lines, trains and cranes all store.
    struct Element {
        Managers managers;
        int upgradeStep = 0;
        int level = 0;
    };

    struct Line : Element {
        REFLECTED_RECORD(Line);

        bool ongoing = true;
        LockStatus lockStatus = LockStatus::Locked;
        Amount vault;
        int unitsToPause = 0;
        std::vector<float> progress;
    };

    struct Train : Element {
        REFLECTED_RECORD(Train);

        float loopDistance = -1;
    };

    struct Crane : Element {
        REFLECTED_RECORD(Crane);

        Amount cargo;
    };

    struct Island {
        REFLECTED_RECORD(Island);

        std::vector<Line> lines;
    };

    // How much of their figures the waiters and the guards have been bringing, and the vault earning; saves
    // without it start from 1.
    struct Deliveries {
        REFLECTED_RECORD(Deliveries);

        double bar = 1;
        double vault = 1;
        double earned = 1;
    };

    struct Site {
        REFLECTED_RECORD(Site);

        Train train;
        Crane crane;
        std::vector<Island> islands;
        Managers managers;
        Deliveries deliveries;
    };

    struct Card {
        REFLECTED_RECORD(Card);

        ManagerId id;
        int count = 0;
    };

    struct Badges {
        REFLECTED_RECORD(Badges);

        bool newCard = false;
        bool toUpgrade = false;
    };

    struct Notification {
        REFLECTED_RECORD(Notification);

        ManagerId id;
        Badges badges;
    };

    struct Collectibles {
        REFLECTED_RECORD(Collectibles);

        int notificationCount = 0;
        std::vector<Card> cards;
        std::vector<Notification> notifications;
    };

    // Time away that the club owes (see OwedTimeAway).
    struct Owed {
        REFLECTED_RECORD(Owed);

        double seconds = 0;
        Amount cash;
        DateTime dueBy;
        std::string waitsOn;
        bool shut = false;
        bool away = false;
        bool unplayed = false;
    };

    static CompanySaveDocument Capture(const AssemblyCompany& company);
    // Lays a stored text of the current version over this document. Throws DataError when it makes no sense.
    void Read(std::string_view text);
    // Lays the progress over a company fresh from its template, which may have more or fewer sites and lines.
    void ApplyTo(AssemblyCompany& company) const;

    std::vector<Site> sites;
    int prestigeIndex = 0;
    DateTime saveStartTime;
    DateTime lastSaveTime;
    std::string savedOn;
    std::optional<DateTime> nextSaveBy;
    std::vector<Owed> owedTime;
    int version = 0;
    Managers managers;
    int researchPoints = 0;
    int trophies = 0;
    Amount softCurrency;
    std::vector<ManagerId> guaranteedCards;
    Collectibles collectibles;
    Booster::State booster;
};
