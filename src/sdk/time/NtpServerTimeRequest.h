#pragma once

#include "engine/core/async/Task.h"
#include "sdk/time/TimeRequest.h"

namespace Helvanta::ServerTime {

// Asks the next of the configured NTP servers, and takes its transmit time as it stands.
class NtpServerTimeRequest final : public TimeRequest {
    REFLECTED(NtpServerTimeRequest);
    bool Send() override;

private:
    Task<> Ask(std::string server, int port, int timeoutSeconds);
    void Fail(std::string_view server, std::string_view reason);
};

}  // namespace Helvanta::ServerTime
