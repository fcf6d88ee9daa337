#pragma once

#include <string>

class IRewardDisplayData;

// What labels call a reward, translated.
namespace RewardCaptions {

// Its name, whether it gives that as a key or as a text. Cards are named by their rarity.
std::string Kind(const IRewardDisplayData& reward);
// The same, but cards are named by their manager.
std::string Title(const IRewardDisplayData& reward);

}  // namespace RewardCaptions
