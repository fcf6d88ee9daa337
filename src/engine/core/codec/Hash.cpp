/*
 * Computes digests with OpenSSL and writes them as hexadecimal text. Each public function keeps
 * its own algorithm in a static that is looked up at its first call, and passes it to HexDigest
 * with the bytes. HexDigest reuses one context per thread, so concurrent calls share no changing
 * state.
 */
#include "engine/core/codec/Hash.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace {

struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// The algorithm looked up once, not at every digest: the lookup costs more than digesting a short text.
const EVP_MD* Algorithm(const char* name) {
    const EVP_MD* algorithm = EVP_MD_fetch(nullptr, name, nullptr);
    if (!algorithm) throw std::runtime_error("This system does not offer the requested digest");
    return algorithm;
}

std::string HexDigest(const EVP_MD* algorithm, std::string_view bytes) {
    // One context for each thread, made ready again for each digest.
    thread_local const std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    // Large enough for the digest of whatever algorithm is passed in; size then receives the
    // length really written.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (!context || !EVP_DigestInit_ex2(context.get(), algorithm, nullptr) ||
        !EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) ||
        !EVP_DigestFinal_ex(context.get(), digest, &size))
        throw std::runtime_error("This system does not offer the requested digest");
    constexpr const char* Digits = "0123456789abcdef";
    // Two digits stand for one byte, the high half first: 0xAF becomes "af".
    std::string text(2 * size, '0');
    for (unsigned index = 0; index < size; ++index) {
        text[2 * index] = Digits[digest[index] >> 4];
        text[2 * index + 1] = Digits[digest[index] & 0xF];
    }
    return text;
}

}  // namespace

std::string Hash::Md5(std::string_view bytes) {
    // Initialisation of a local static is thread-safe, and if the lookup throws, the next call
    // tries it again.
    static const EVP_MD* const algorithm = Algorithm("MD5");
    return HexDigest(algorithm, bytes);
}

std::string Hash::Sha1(std::string_view bytes) {
    static const EVP_MD* const algorithm = Algorithm("SHA1");
    return HexDigest(algorithm, bytes);
}

std::string Hash::Sha256(std::string_view bytes) {
    static const EVP_MD* const algorithm = Algorithm("SHA256");
    return HexDigest(algorithm, bytes);
}
