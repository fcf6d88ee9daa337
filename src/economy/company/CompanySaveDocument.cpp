/*
 * Turns a company's progress into a plain document and back. Capture copies the live company into
 * records, the DESCRIBE tables fix the keys under which those records are stored, Read fills a
 * document from stored text and checks it, and ApplyTo writes it onto a live company. The Capture
 * and Apply helpers mirror each other from the company down to its managers, so a new piece of
 * progress needs a record field, a key and a step in both directions. Read must succeed before
 * ApplyTo runs, since a rejected document may already be filled in part.
 */
#include "economy/company/CompanySaveDocument.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblyIsland.h"
#include "economy/site/AssemblySite.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/AssemblyTrain.h"
#include "engine/core/reflection/Describe.h"
#include "save/SavedJson.h"

using Document = CompanySaveDocument;

DESCRIBE(CompanySaveDocument::ManagerLevel) {
    type.Field("type", &ManagerLevel::bonusType).Field("lvl", &ManagerLevel::level);
}

DESCRIBE(CompanySaveDocument::Managers) { type.Field("mgrs", &Managers::levels); }

// Line, Train and Crane each list the managers, upgradeStep and level they inherit, because
// Element has no description of its own. A field added to Element must be added to these three
// tables too. The quoted keys are the stored form: after a rename, the value in an earlier save is
// no longer found and the field keeps its default.
DESCRIBE(CompanySaveDocument::Line) {
    type.Field("ongoing", &Line::ongoing)
        .Field("l", &Line::lockStatus)
        .Field("vault", &Line::vault)
        .Field("mgr", &Line::managers)
        .Field("upgrades", &Line::upgradeStep)
        .Field("Utp", &Line::unitsToPause)
        .Field("Pr", &Line::progress)
        .Field("lvl", &Line::level);
}

DESCRIBE(CompanySaveDocument::Train) {
    type.Field("lastCachedLoopDistance", &Train::loopDistance)
        .Field("mgr", &Train::managers)
        .Field("upgrades", &Train::upgradeStep)
        .Field("lvl", &Train::level);
}

DESCRIBE(CompanySaveDocument::Crane) {
    type.Field("cargo", &Crane::cargo)
        .Field("mgr", &Crane::managers)
        .Field("upgrades", &Crane::upgradeStep)
        .Field("lvl", &Crane::level);
}

DESCRIBE(CompanySaveDocument::Island) { type.Field("lines", &Island::lines); }

DESCRIBE(CompanySaveDocument::Deliveries) {
    type.Field("bar", &Deliveries::bar).Field("vault", &Deliveries::vault).Field("earned", &Deliveries::earned);
}

DESCRIBE(CompanySaveDocument::Site) {
    type.Field("train", &Site::train)
        .Field("crane", &Site::crane)
        .Field("islands", &Site::islands)
        .Field("mgr", &Site::managers)
        .Field("delivered", &Site::deliveries);
}

// Cards are stored as a list of Key and Value pairs, a shape that can name one manager twice. Read
// rejects that through RequireDistinctManagers.
DESCRIBE(CompanySaveDocument::Card) { type.Field("Key", &Card::id).Field("Value", &Card::count); }

DESCRIBE(CompanySaveDocument::Badges) {
    type.Field("newCard", &Badges::newCard).Field("toUpgrade", &Badges::toUpgrade);
}

DESCRIBE(CompanySaveDocument::Notification) {
    type.Field("Key", &Notification::id).Field("Value", &Notification::badges);
}

DESCRIBE(CompanySaveDocument::Collectibles) {
    type.Field("number_notification", &Collectibles::notificationCount)
        .Field("cards", &Collectibles::cards)
        .Field("cards_notification", &Collectibles::notifications);
}

DESCRIBE(CompanySaveDocument::Owed) {
    type.Field("seconds", &Owed::seconds)
        .Field("cash", &Owed::cash)
        .Field("dueBy", &Owed::dueBy)
        .Field("waitsOn", &Owed::waitsOn)
        .Field("shut", &Owed::shut)
        .Field("away", &Owed::away)
        .Field("unplayed", &Owed::unplayed);
}

DESCRIBE(CompanySaveDocument) {
    type.Field("sites", &Document::sites)
        .Field("prestigeIdx", &Document::prestigeIndex)
        .Field("_saveStartTime", &Document::saveStartTime)
        .Field("_lastSaveTime", &Document::lastSaveTime)
        .Field("_savedOn", &Document::savedOn)
        .Field("_nextSaveBy", &Document::nextSaveBy)
        .Field("_owedTime", &Document::owedTime)
        .Field("version", &Document::version)
        .Field("mgr", &Document::managers)
        .Field("ResearchPoints", &Document::researchPoints)
        .Field("Trophies", &Document::trophies)
        .Field("SoftCurrency", &Document::softCurrency)
        .Field("_guaranteedCards", &Document::guaranteedCards)
        .Field("PlayerCollectibles", &Document::collectibles)
        .Field("booster", &Document::booster);
}

namespace {

// ToScalar and FromScalar swap this value with the text "Infinity", as a JSON number cannot
// express it.
constexpr double Infinity = std::numeric_limits<double>::infinity();
// From here on a double has no hundredths left to round.
constexpr double LargestRoundedAmount = 1e15;
// Far above any content, and far enough below the largest int to count on from.
constexpr int HighestRankIndex = 1'000'000;

// Four decimals are more than a running average over a minute can tell.
double RoundShare(double share) { return std::nearbyint(share * 10'000) / 10'000; }

// Each share is rounded on its way out: 0.123456 becomes 1234.56, then 1235, and is stored as
// 0.1235.
Document::Deliveries CaptureDeliveries(const AssemblySite& site) {
    const AssemblySite::DeliveryShares shares = site.GetDeliveryShares();
    return {RoundShare(shares.bar), RoundShare(shares.vault), RoundShare(shares.earned)};
}

// The list follows the order of ManagerConfigs, but nothing depends on that order: ApplyManagers
// finds a level by its bonus type.
Document::Managers CaptureManagers(const ManagerConfigCollection& collection) {
    Document::Managers managers;
    for (const auto& config : collection.ManagerConfigs)
        managers.levels.push_back({config->BonusType(), config->Level});
    return managers;
}

// Fills Element by position. The upgrade step and the level are both int, so swapping them would
// compile and store each under the other's key.
Document::Element CaptureElement(const AssemblyElement& element) {
    return {CaptureManagers(element.GetManagerConfigCollection()), element.UpgradeAmountStep().Value(),
            element.Level().Value()};
}

Document::Site CaptureSite(const AssemblySite& site) {
    const AssemblyTrain& train = site.GetAssemblyTrain();
    const AssemblyCrane& crane = site.GetAssemblyCrane();
    Document::Site stored{.train = {CaptureElement(train), train.lastCachedLoopDistance},
                          .crane = {CaptureElement(crane), {crane.WarehouseCargo.Value()}},
                          .managers = CaptureManagers(site.GetManagerConfigCollection()),
                          .deliveries = CaptureDeliveries(site)};
    for (const auto& island : site.GetAssemblyIslands()) {
        // The reference stays valid through the inner loop because islands grows only on the next
        // turn of the outer one.
        auto& lines = stored.islands.emplace_back().lines;
        for (const auto& line : island->AssemblyLines()) {
            // Filled by position as well: the Element base first, then the members in the order in
            // which Line declares them.
            lines.push_back({CaptureElement(*line), line->ProductionOngoing.Value(), line->GetStatus(),
                             Document::Amount{line->AssemblyLineVault.Value()}, line->UnitsToPause(),
                             line->CalculateSaveProgress()});
        }
    }
    return stored;
}

// Walks the live configs rather than the stored levels. A stored bonus type that the collection
// does not have is dropped, and a config without a stored entry keeps the level it had. If a type
// is stored twice, the first entry wins. A negative level becomes 0, which counts as not hired.
void ApplyManagers(const Document::Managers& stored, const ManagerConfigCollection& collection) {
    for (const auto& config : collection.ManagerConfigs) {
        const auto found = std::ranges::find(stored.levels, config->BonusType(), &Document::ManagerLevel::bonusType);
        if (found != stored.levels.end()) config->Level = std::max(found->level, 0);
    }
}

// Brings the stored numbers into the range of the live element: with four upgrade steps, a stored
// step of 9 becomes 3 and -1 becomes 0. The clamp needs at least one step, or its upper bound
// would fall below its lower one. The lowest level is 1 for the train, the crane and an open line,
// and 0 for a locked line. SetLevel, with its recalculation of the stats, is not called here.
void ApplyElement(const Document::Element& stored, AssemblyElement& element, int lowestLevel) {
    ApplyManagers(stored.managers, element.GetManagerConfigCollection());
    element.Level().SetValue(std::max(stored.level, lowestLevel));
    element.UpgradeAmountStep().SetValue(std::clamp(stored.upgradeStep, 0, element.GetUpgradeSteps().Length() - 1));
}

// The lock status must be set before this runs, because Unlocked() decides the lowest level: an
// open line stored at level 0 comes back at level 1.
void ApplyLine(const Document::Line& stored, AssemblyLine& line) {
    ApplyElement(stored, line, line.Unlocked() ? 1 : 0);
    line.AssemblyLineVault.SetValue(stored.vault.value);
    line.ProductionOngoing.SetValue(stored.ongoing);
    line.SetUnitsToPause(stored.unitsToPause);
    line.SavedProgress = stored.progress;
    // SavedProgress keeps the whole list, while SetProgress gets just its first value. Calling
    // front() on an empty list is undefined, hence the check.
    if (!stored.progress.empty()) line.SetProgress(stored.progress.front());
}

// Flattens the stored islands into one list and opens the live lines up to the last stored open
// one. This relies on SortedAssemblyLines having the order in which CaptureSite walked the
// islands.
void ApplySite(const Document::Site& stored, AssemblySite& site) {
    // Lines are matched by their running index, however the islands are cut; only the last open one counts.
    std::vector<const Document::Line*> storedLines;
    std::size_t unlockedCount = 0;
    for (const Document::Island& island : stored.islands) {
        for (const Document::Line& line : island.lines) {
            storedLines.push_back(&line);
            // The size after the push is this line's index plus one. The statuses open, locked,
            // open, locked thus give 3, and the locked second line is opened as well.
            if (line.lockStatus == LockStatus::Unlocked) unlockedCount = storedLines.size();
        }
    }
    const auto& lines = site.SortedAssemblyLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The status comes first because ApplyLine reads it. With 5 stored and 7 live lines, the
        // last two live ones are locked and otherwise left as they were; with 7 stored and 5 live,
        // the last two stored ones are ignored.
        lines[i]->SetStatusInstant(i < unlockedCount ? LockStatus::Unlocked : LockStatus::Locked, false);
        if (i < storedLines.size()) ApplyLine(*storedLines[i], *lines[i]);
    }

    ApplyManagers(stored.managers, site.GetManagerConfigCollection());
    ApplyElement(stored.crane, site.GetAssemblyCrane(), 1);
    site.GetAssemblyCrane().WarehouseCargo.SetValue(stored.crane.cargo.value);
    ApplyElement(stored.train, site.GetAssemblyTrain(), 1);
    site.GetAssemblyTrain().lastCachedLoopDistance = stored.train.loopDistance;
    site.RestoreDeliveryShares({stored.deliveries.bar, stored.deliveries.vault, stored.deliveries.earned});
}

// Raises negative counts to 0 and hands both lists to Restore in one call. Duplicates are not
// looked for here, as Read has already refused them.
void ApplyCollectibles(const Document::Collectibles& stored, ManagersCollection& collection) {
    ManagersCollection::Cards cards;
    for (const auto& [id, count] : stored.cards) cards.emplace_back(id, std::max(count, 0));
    ManagersCollection::Notifications notifications;
    for (const auto& [id, badges] : stored.notifications)
        notifications.emplace_back(id, NotificationSettings{badges.newCard, badges.toUpgrade});
    collection.Restore(std::move(cards), std::move(notifications), stored.notificationCount);
}

// Serves cards and notifications alike, since both have an id. The insert reports false for an id
// that is already in the set, so the second occurrence throws.
template <class Entry>
void RequireDistinctManagers(const std::vector<Entry>& entries) {
    std::unordered_set<ManagerId> seen;
    for (const Entry& entry : entries)
        if (!seen.insert(entry.id).second)
            throw DataError("PlayerCollectibles lists " + entry.id.ToString() + " twice");
}

}  // namespace

// Rounds to hundredths: 12.346 becomes 1234.6, then 1235, and is stored as 12.35. Positive
// infinity leaves as text, while negative infinity and NaN become 0.
Scalar Document::Amount::ToScalar() const {
    const double amount = value.mainValue;
    if (amount == Infinity) return std::string("Infinity");
    // JSON has no such numbers, and one of them must not cost the whole document.
    if (!std::isfinite(amount)) return 0.0;
    return std::abs(amount) < LargestRoundedAmount ? std::nearbyint(amount * 100) / 100 : amount;
}

// Accepts a single text, the one that ToScalar writes, and throws on others. For a scalar that
// holds no string, text is null and ScalarToReal supplies the number.
Document::Amount Document::Amount::FromScalar(const Scalar& scalar) {
    const auto* text = std::get_if<std::string>(&scalar);
    if (text && *text != "Infinity") throw DataError("\"" + *text + "\" is not an amount");
    return {text ? Infinity : ScalarToReal(scalar)};
}

Document Document::Capture(const AssemblyCompany& company) {
    Document document{.prestigeIndex = company._prestigeLevelIndex,
                      .saveStartTime = company._saveStartTime,
                      .lastSaveTime = company._lastSaveTime,
                      .savedOn = company._savedOn,
                      .nextSaveBy = company._nextSaveBy,
                      .version = company._version,
                      .managers = CaptureManagers(company.GetManagerConfigCollection()),
                      .researchPoints = company.ResearchPoints.Value(),
                      .trophies = company.Trophies.Value(),
                      .softCurrency = {company.SoftCurrency.Value()},
                      .guaranteedCards = company._guaranteedCards,
                      .booster = company.GetBooster().GetState()};
    for (const auto& site : company.AssemblySites()) document.sites.push_back(CaptureSite(*site));
    for (const OwedTimeAway& owed : company._owedTimeAway)
        document.owedTime.push_back(
            {owed.span.TotalSeconds(), {owed.cash}, owed.dueBy, owed.waitsOn, owed.shut, owed.away, owed.unplayed});
    // A welcome back not yet collected is stored as one more owed entry, behind the others and due
    // at the last save time. Its away flag is what PartialCompanyJson::Parse goes by when it adds
    // up the carried cash. After a load it sits in _owedTimeAway, and _uncollected is empty.
    if (const std::optional<OwedTimeAway>& away = company._uncollected)
        document.owedTime.push_back({.seconds = away->span.TotalSeconds(),
                                     .cash = {away->cash},
                                     .dueBy = company._lastSaveTime,
                                     .away = true,
                                     .unplayed = away->unplayed});

    const ManagersCollection& collection = company.PlayerCollectibles();
    document.collectibles.notificationCount = collection.numberOfNotifications.Value();
    for (const auto& [id, count] : collection.AllCards()) document.collectibles.cards.push_back({id, count});
    for (const auto& [id, flags] : collection.AllNotifications())
        document.collectibles.notifications.push_back({id, {flags.newCard, flags.toUpgrade}});
    return document;
}

// The checks run after the text has been laid over this document, so when one throws, the document
// already holds the rejected values and must be discarded. Keys missing from the text leave their
// fields as they were, which lets a caller set defaults beforehand.
void Document::Read(std::string_view text) {
    SavedJson::ReadIfAny(text, *this);
    if (prestigeIndex < 0 || prestigeIndex > HighestRankIndex) throw DataError("prestigeIdx is out of range");
    RequireDistinctManagers(collectibles.cards);
    RequireDistinctManagers(collectibles.notifications);
}

// Sites are matched by index: with 3 stored and 2 live, the third stored one is ignored; with 2
// stored and 3 live, the third live one stays as the template built it.
void Document::ApplyTo(AssemblyCompany& company) const {
    const auto& liveSites = company.AssemblySites();
    for (std::size_t i = 0; i < std::min(sites.size(), liveSites.size()); ++i) ApplySite(sites[i], *liveSites[i]);
    company._prestigeLevelIndex = prestigeIndex;
    company._saveStartTime = saveStartTime;
    company._lastSaveTime = lastSaveTime;
    company._savedOn = savedOn;
    company._nextSaveBy = nextSaveBy;
    // The loop below appends, so earlier entries must go first, or applying a document twice would
    // owe the same time twice.
    company._owedTimeAway.clear();
    company._uncollected.reset();
    for (const Owed& owed : owedTime)
        company._owedTimeAway.push_back({TimeSpan::FromSeconds(owed.seconds), owed.cash.value, owed.dueBy, owed.waitsOn,
                                         owed.shut, owed.away, owed.unplayed});
    company._version = version;
    ApplyManagers(managers, company.GetManagerConfigCollection());
    company.ResearchPoints.SetValue(researchPoints);
    company.Trophies.SetValue(trophies);
    company.SoftCurrency.SetValue(softCurrency.value);
    company._guaranteedCards = guaranteedCards;
    ApplyCollectibles(collectibles, company.PlayerCollectibles());
    company.GetBooster().Restore(booster);
}
