#include <cstring>

#include "Fuzzer.h"
#include "server/clock/SntpResponder.h"

// One datagram to the service's time port: a reply only for a client request, of one packet's size, carrying the
// request's transmit time back as its originate time.
void Fuzz(std::string_view input) {
    const ServiceClock::Time received{std::chrono::seconds(1'800'000'000)};
    const std::string reply = SntpResponder::Answer(input, received, received + std::chrono::milliseconds(1));
    if (reply.empty()) return;
    Require(reply.size() == 48 && input.size() >= 48);
    Require((reply[0] & 7) == 4 && (input[0] & 7) == 3);
    Require(std::memcmp(reply.data() + 24, input.data() + 40, 8) == 0);
}
