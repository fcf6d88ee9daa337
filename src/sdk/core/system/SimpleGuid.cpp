/*
 * Treats an identifier as a number whose digits are Chars, from '0' up to 'z'. Random ones pick
 * each symbol separately; counted ones start from all zeros and go up with a carry.
 */
#include "sdk/core/system/SimpleGuid.h"

#include "engine/core/Random.h"

namespace Helvanta::Utility::SimpleGuid {

std::string NewGuid(int length) {
    std::string guid = FirstGuid(length);
    for (char& symbol : guid) symbol = Random::Pick(Chars);
    return guid;
}

// A negative length counts as 0 and gives an empty text.
std::string FirstGuid(int length) { return std::string(std::max(length, 0), Chars.front()); }

std::string NextGuid(std::string previous, int maxLength) {
    const int length = static_cast<int>(previous.size());
    // The last symbol that can still go up. In "A9z" it is the '9', which becomes 'A', and the 'z'
    // after it falls back to '0': "AA0". With none left, "zz" grows to "000".
    const std::size_t place = previous.find_last_not_of(Chars.back());
    if (place == previous.npos) {
        if (maxLength >= 1 && length >= maxLength)
            throw std::overflow_error("Unable to create next guid within provided length.");
        return FirstGuid(length + 1);
    }
    previous[place] = Chars[Chars.find(previous[place]) + 1];
    std::fill(previous.begin() + place + 1, previous.end(), Chars.front());
    return previous;
}

std::string NextGuidOfLength(std::string previous, int length) {
    // A shorter identifier jumps to the first of the wanted length: "7" with length 3 gives "000".
    return std::ssize(previous) < length ? FirstGuid(length) : NextGuid(std::move(previous), length);
}

}  // namespace Helvanta::Utility::SimpleGuid
