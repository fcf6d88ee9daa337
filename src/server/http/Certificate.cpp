#include "server/http/Certificate.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace {

template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, decltype([](T* pointer) { Free(pointer); })>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(fmt::format("The service's certificate cannot be made: {}", what));
}

void AddExtension(X509* certificate, int id, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    const Owned<X509_EXTENSION, X509_EXTENSION_free> extension(X509V3_EXT_conf_nid(nullptr, &context, id, value));
    Check(extension && X509_add_ext(certificate, extension.get(), -1), "extension");
}

// Written whole under a temporary name, then renamed, so that a kill never leaves half a file.
void WritePem(const std::filesystem::path& file, mode_t mode, const std::function<bool(BIO*)>& write) {
    const Owned<BIO, BIO_free_all> memory(BIO_new(BIO_s_mem()));
    Check(memory && write(memory.get()), "PEM");
    char* bytes = nullptr;
    const long size = BIO_get_mem_data(memory.get(), &bytes);
    const std::filesystem::path partial = file.string() + ".new";
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    Check(fd >= 0, "cannot write into the data folder");
    const bool written =
        ::fchmod(fd, mode) == 0 && ::write(fd, bytes, static_cast<std::size_t>(size)) == size && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) ::unlink(partial.c_str());
    Check(written, "cannot write into the data folder");
    std::filesystem::rename(partial, file);
}

}  // namespace

Certificate Certificate::InFolder(const std::filesystem::path& dataFolder) {
    Certificate made{dataFolder / "service-certificate.pem", dataFolder / "service-key.pem"};
    if (std::filesystem::exists(made.certificateFile) && std::filesystem::exists(made.keyFile)) return made;

    const Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key");
    const Owned<X509, X509_free> certificate(X509_new());
    Check(certificate && X509_set_version(certificate.get(), X509_VERSION_3), "certificate");
    std::uint64_t serial = 0;
    Check(RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial) == 1, "serial");
    ASN1_INTEGER_set_uint64(X509_get_serialNumber(certificate.get()), serial >> 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -24 * 3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 20L * 365 * 24 * 3600);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("lurvan-server"), -1,
                               -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    X509_set_pubkey(certificate.get(), key.get());
    AddExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
    AddExtension(certificate.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(certificate.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    AddExtension(certificate.get(), NID_subject_key_identifier, "hash");
    Check(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "signature");

    std::filesystem::create_directories(dataFolder);
    WritePem(made.keyFile, 0600, [&](BIO* out) {
        return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
    WritePem(made.certificateFile, 0644, [&](BIO* out) { return PEM_write_bio_X509(out, certificate.get()) == 1; });
    made.madeNow = true;
    return made;
}

bool Certificate::NamesLoopbackOnly(const std::filesystem::path& certificateFile) {
    const Owned<BIO, BIO_free_all> in(BIO_new_file(certificateFile.c_str(), "r"));
    const Owned<X509, X509_free> certificate(in ? PEM_read_bio_X509(in.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!certificate) return false;
    const Owned<GENERAL_NAMES, GENERAL_NAMES_free> names(
        static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(certificate.get(), NID_subject_alt_name, nullptr, nullptr)));
    if (!names || sk_GENERAL_NAME_num(names.get()) == 0) return false;
    for (int i = 0; i < sk_GENERAL_NAME_num(names.get()); ++i) {
        const GENERAL_NAME* name = sk_GENERAL_NAME_value(names.get(), i);
        bool loopback = false;
        if (name->type == GEN_DNS) {
            const std::string_view host(reinterpret_cast<const char*>(ASN1_STRING_get0_data(name->d.dNSName)),
                                        static_cast<std::size_t>(ASN1_STRING_length(name->d.dNSName)));
            loopback = host == "localhost" || host.ends_with(".localhost");
        } else if (name->type == GEN_IPADD) {
            const unsigned char* address = ASN1_STRING_get0_data(name->d.iPAddress);
            const int length = ASN1_STRING_length(name->d.iPAddress);
            const unsigned char ipv6Loopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
            loopback =
                (length == 4 && address[0] == 127) || (length == 16 && std::equal(address, address + 16, ipv6Loopback));
        }
        if (!loopback) return false;
    }
    return true;
}
