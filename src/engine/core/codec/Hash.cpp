#include "engine/core/codec/Hash.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <stdexcept>

namespace {
std::string HexDigest(const EVP_MD* algorithm, std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest, &size, algorithm, nullptr))
        throw std::runtime_error("This system does not offer the requested digest");
    return fmt::format("{:02x}", fmt::join(digest, digest + size, ""));
}
}  // namespace

std::string Hash::Md5(std::string_view bytes) { return HexDigest(EVP_md5(), bytes); }

std::string Hash::Sha1(std::string_view bytes) { return HexDigest(EVP_sha1(), bytes); }

std::string Hash::Sha256(std::string_view bytes) { return HexDigest(EVP_sha256(), bytes); }
