#pragma once

#include <string>

#include "backend/plugins/redeem/CodeRedemption.h"
#include "engine/core/DateTime.h"
#include "engine/core/async/Task.h"
#include "engine/core/rx/Event.h"
#include "sdk/core/config/ConfigNode.h"

// Where redeem codes are sent and the key that signs them, under "redeemCodes" in the SDK configuration.
struct RedeemCodesConfigNode : Helvanta::ConfigNode {
    REFLECTED(RedeemCodesConfigNode);
    static constexpr std::string_view Key = "redeemCodes";

    // Ends with "/"; "{service}" stands for the game's own service.
    std::string baseUrl;
    // Never written to the log.
    std::string signingKey;
    double timeoutSeconds = 10;
};

// The client of the redeem-code service: it asks the player for a code with the device's prompt, sends it signed,
// and raises RedeemedEvent with the rewards of the answer, or FailToGetRewardEvent with the popup that says why.
//
// A code that the service took pays even when the game ends before it kept the rewards: each taking of a code is an
// attempt, noted on the disk before it is sent and kept until the game calls Finish. The next start sends it again,
// and the service answers a repeat of an attempt with the same rewards.
class PMRewardForCode {
public:
    static Event<std::string>& FailToGetRewardEvent();
    static Event<CodeRedemption>& RedeemedEvent();
    static Event<std::string>& FailToSendProfileEvent();
    static Event<std::string>& FailToGetProfileEvent();
    static Event<std::string>& GetProfileSuccessEvent();
    static Event<std::string>& SendProfileSuccessEvent();

    static void InitIfDoesntExist();
    static void SetTextRewardForCode(std::string title, std::string message, std::string titleError,
                                     std::string messageError, std::string okButton, std::string cancelButton);
    // Asks for a code, then sends it.
    static void GetRewardForCode(std::string userId);
    // Sends a code as it is.
    static void GetRewardForCode(std::string userId, std::string code);
    // Sends again, without a word to the player, the attempt that the last run left unfinished, if any.
    static void ResumeUnfinished();
    // The game has kept what the attempt paid: it is not sent again. False when its note could not be removed.
    static bool Finish(const std::string& attempt);

    // A profile kept on the maker's service for a code, and fetched back by it. Their addresses and keys were settings
    // of the ads' facade, which keeps none now: both fail with its error before anything is sent.
    static Task<> SendProfile(std::string profile);
    static Task<> GetProfile(std::string code);

    // The device's local hour as the service reads it: "2024-3-5-7".
    static std::string TimeBucket(DateTime local);
    // The MD5 of key, code and bucket joined by "_", in lower-case hex.
    static std::string Signature(const std::string& key, const std::string& code, const std::string& bucket);

private:
    struct Attempt {
        std::string id;
        std::string userId;
        std::string code;
    };

    static Task<> GetRewardFromServer(Attempt attempt, bool quiet);
    static void GetRewardFail(std::string failCode, bool showFailPopup);
};
