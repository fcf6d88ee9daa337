#pragma once

#include "rewards/chests/GatchaAnimationModel.h"
#include "rewards/chests/RandomBox.h"

struct ChestsDto;
struct EventChestsDto;
struct RemoteConfigDto;

struct GatchaAnimationModelRaritySerializedPair {
    REFLECTED_RECORD(GatchaAnimationModelRaritySerializedPair);

    std::string BoxId;
    std::optional<GatchaAnimationModel> AnimationModel;
    std::optional<GatchaAnimationSprite> AnimationSprite;
};

// A company's chest catalogue, and what each chest looks like when it is opened.
class GatchaSettings : public Object {
    REFLECTED(GatchaSettings);

    // The custom boxes, then the random ones.
    std::vector<const Box*> RewardBoxes() const;
    // Null when no box has exactly that id.
    const Box* GetRewardBox(std::string_view boxTypeId) const;
    // Translated. The id may be in any case.
    std::string GetBoxRewardName(std::string_view boxTypeId) const;

    // The box's own, else its rarity's, else the default.
    const GatchaAnimationModel& GetAnimationModel(std::string_view boxId, std::optional<BoxRarity> rarity) const;
    const GatchaAnimationSprite& GetAnimationSprite(std::string_view boxId, std::optional<BoxRarity> rarity) const;
    const GatchaAnimationModel& GetDefaultAnimationModel() const { return _defaultModel; }
    const GatchaAnimationSprite& GetDefaultAnimationSprite() const { return _defaultSprite; }
    const GatchaAnimationSprite& GetRankUpAnimationSprite() const { return _rankUpSprite; }
    bool UseDifferentChestForRankUp() const { return _useDifferentChestForRankUp; }

    // Fills the random boxes. Throws DataError when the balance and the catalogue do not fit.
    void LoadRemoteConfig(const RemoteConfigDto& value);
    void ReassignCustomBoxesContentCompany(const AssemblyCompany& newCompany);
    bool AreBoxIdsUnique() const;

private:
    RandomBox& RequireRandomBox(std::string_view rarityName);
    void LoadMainChests(const ChestsDto& chests);
    void LoadEventChests(const EventChestsDto& chests);

    std::vector<CustomBox> _customRewardBoxes;
    std::vector<RandomBox> _randomRewardBoxes;
    std::vector<GatchaAnimationModelRaritySerializedPair> _animationModelRarity;
    GatchaAnimationModel _defaultModel;
    GatchaAnimationSprite _defaultSprite;
    bool _useDifferentChestForRankUp = false;
    GatchaAnimationSprite _rankUpSprite;
};
