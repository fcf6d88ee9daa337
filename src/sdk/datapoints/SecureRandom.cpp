/*
 * Makes a random version 4 GUID as text from 16 bytes of the kernel's getrandom, and throws if the
 * kernel fails, with no weaker source to fall back on.
 */
#include "sdk/datapoints/SecureRandom.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <stdexcept>

namespace Helvanta::DataPoints::SecureRandom {

std::string Guid() {
    std::array<unsigned char, 16> bytes{};
    std::size_t filled = 0;
    // A read may bring fewer bytes than asked or be interrupted by a signal, so it repeats until
    // all 16 are there.
    while (filled < bytes.size()) {
        const ssize_t read = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) throw std::runtime_error("The system gives no random bytes");
        filled += static_cast<std::size_t>(read);
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    // Keeps six random bits and sets the variant: 0xff becomes 0xbf, so the fourth group starts
    // with 8, 9, a or b.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

}  // namespace Helvanta::DataPoints::SecureRandom
