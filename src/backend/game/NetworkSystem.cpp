#include "backend/game/NetworkSystem.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "framework/systems/Systems.h"
#include "platform/playfab/PlayFabClient.h"
#include "save/SaveSystem.h"

DESCRIBE(NetworkSystem) { type.Base<GameSystem>(); }
DESCRIBE(PlayfabNetworkSystem) { type.Base<GameSystem>(); }

namespace {

Ref<PlayfabNetworkSystem> Implementation() { return Systems::Get<PlayfabNetworkSystem>(); }

template <class T>
Task<T> NotOffered(std::string_view what) {
    return Task<T>::FromException(
        std::make_exception_ptr(std::logic_error(std::string(what) + " is not offered by the account service.")));
}

float LoadScore(PrefsKeysEnum key) {
    float value = 0;
    Systems::Get<SaveSystem>()->LoadFloat(key, value, 0);
    return value;
}

void StoreScore(PrefsKeysEnum key, float value) {
    const Ref<SaveSystem> save = Systems::Get<SaveSystem>();
    save->SaveFloat(key, PrefsTypeEnum::Setting, value);
    save->SaveToPersistentLocation();
}

}  // namespace

Task<std::string> NetworkSystem::GetProfileId(CancellationToken ct) { return Implementation()->GetProfileId(ct); }

Task<NetworkSystem::PlayerHighscorePositionArgs> NetworkSystem::GetPercentageScoreAsync(
    const IScoreCategory& testScoreCategory, CancellationToken ct) {
    return Implementation()->GetPercentageScoreAsync(testScoreCategory, ct);
}

Task<NetworkSystem::Profile> NetworkSystem::GetProfile(CancellationToken ct) {
    return Implementation()->GetProfile(ct);
}

Task<int> NetworkSystem::GetNumReferrals(CancellationToken ct) { return Implementation()->GetNumReferrals(ct); }

Task<NetworkSystem::ReferralCodeResult> NetworkSystem::ConsumeReferralCode(std::string code, CancellationToken ct) {
    return Implementation()->ConsumeReferralCode(std::move(code), ct);
}

void NetworkSystem::DeinitializeClient() { Implementation()->DeinitializeClient(); }

bool NetworkSystem::ForceOfflineMode() {
    return Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::ForceOfflineMode, 0) == 1;
}

void NetworkSystem::SetForceOfflineMode(bool value) {
    const Ref<SaveSystem> save = Systems::Get<SaveSystem>();
    save->SaveInt(PrefsKeysEnum::ForceOfflineMode, PrefsTypeEnum::Setting, value ? 1 : 0);
    save->SaveToPersistentLocation();
}

Task<std::string> PlayfabNetworkSystem::GetProfileId(CancellationToken) {
    return Task<std::string>::FromResult(Engine::Get<PlayFab::PlayFabClient>().PlayerContext().PlayFabId);
}

Task<NetworkSystem::PlayerHighscorePositionArgs> PlayfabNetworkSystem::GetPercentageScoreAsync(
    const NetworkSystem::IScoreCategory&, CancellationToken) {
    return Task<NetworkSystem::PlayerHighscorePositionArgs>::Canceled();
}

Task<NetworkSystem::Profile> PlayfabNetworkSystem::GetProfile(CancellationToken) {
    return NotOffered<NetworkSystem::Profile>("The profile");
}

Task<int> PlayfabNetworkSystem::GetNumReferrals(CancellationToken) { return NotOffered<int>("Counting referrals"); }

Task<NetworkSystem::ReferralCodeResult> PlayfabNetworkSystem::ConsumeReferralCode(std::string, CancellationToken) {
    return NotOffered<NetworkSystem::ReferralCodeResult>("Consuming a referral code");
}

float BaseNetworkSystem::GetLastSentScore(const NetworkSystem::IScoreCategory& scoreCategory) {
    return LoadScore(scoreCategory.LastSentScorePrefsKey());
}

void BaseNetworkSystem::SetLastSentScore(const NetworkSystem::IScoreCategory& scoreCategory, float value) {
    StoreScore(scoreCategory.LastSentScorePrefsKey(), value);
}

float BaseNetworkSystem::GetLastConfirmedScore(const NetworkSystem::IScoreCategory& scoreCategory) {
    return LoadScore(scoreCategory.LastConfirmedScorePrefsKey());
}

void BaseNetworkSystem::SetLastConfirmedScore(const NetworkSystem::IScoreCategory& scoreCategory, float value) {
    StoreScore(scoreCategory.LastConfirmedScorePrefsKey(), value);
}

bool BaseNetworkSystem::IsSmallScoreDifference(const NetworkSystem::IScoreCategory& scoreCategory) {
    return std::fabs(GetLastConfirmedScore(scoreCategory) - GetLastSentScore(scoreCategory)) < ScoreCompareEpsilon;
}
