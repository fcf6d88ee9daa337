#pragma once

// Icons for use inside a text. The formats take the amount.
namespace CurrencyIcon {

inline constexpr const char* RESEARCH = "<sprite name=\"research\">";
inline constexpr const char* ResearchFormat = "<sprite name=\"research\"> {0}";
inline constexpr const char* GOLD = "<sprite name=\"gold\">";
inline constexpr const char* GemsFormat = "<sprite name=\"gold\"> {0}";
inline constexpr const char* COIN = "<sprite name=\"coin\">";
inline constexpr const char* VIDEO_AD = "<sprite name=\"video_ad\">";
inline constexpr const char* TOKEN = "<sprite name=\"token\">";

}  // namespace CurrencyIcon
