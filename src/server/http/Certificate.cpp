#include "server/http/Certificate.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

template <class T, void (*Free)(T*)>
struct Freeing {
    void operator()(T* pointer) const { Free(pointer); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freeing<T, Free>>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(fmt::format("The service's certificate cannot be made: {}", what));
}

void AddExtension(X509* certificate, X509* issuer, int id, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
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

Owned<X509, X509_free> ReadCertificate(const std::filesystem::path& file) {
    const Owned<BIO, BIO_free_all> in(BIO_new_file(file.c_str(), "r"));
    return Owned<X509, X509_free>(in ? PEM_read_bio_X509(in.get(), nullptr, nullptr, nullptr) : nullptr);
}

Owned<EVP_PKEY, EVP_PKEY_free> ReadKey(const std::filesystem::path& file) {
    const Owned<BIO, BIO_free_all> in(BIO_new_file(file.c_str(), "r"));
    return Owned<EVP_PKEY, EVP_PKEY_free>(in ? PEM_read_bio_PrivateKey(in.get(), nullptr, nullptr, nullptr) : nullptr);
}

constexpr const char* AuthorityName = "lurvan-server";

std::string CommonName(X509* certificate) {
    char name[256] = {};
    X509_NAME_get_text_by_NID(X509_get_subject_name(certificate), NID_commonName, name, sizeof name);
    return name;
}

// One that this service made: an authority of its name. The first services made one that served as it was, and it
// goes on signing, so that games that trust it keep trusting the service.
bool IsOurAuthority(X509* certificate) {
    return X509_check_ca(certificate) >= 1 && CommonName(certificate).starts_with(AuthorityName);
}

// Its serial, lifetime from yesterday, subject and key, and who issues it (none: itself).
void Describe(X509* certificate, X509* issuer, EVP_PKEY* subjectKey, const std::string& name, long seconds) {
    Check(X509_set_version(certificate, X509_VERSION_3), "certificate");
    std::uint64_t serial = 0;
    Check(RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial) == 1, "serial");
    ASN1_INTEGER_set_uint64(X509_get_serialNumber(certificate), serial >> 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -24 * 3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), seconds);
    X509_NAME* subject = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name.c_str()), -1,
                               -1, 0);
    X509_set_issuer_name(certificate, issuer ? X509_get_subject_name(issuer) : subject);
    X509_set_pubkey(certificate, subjectKey);
}

bool IsAddress(const std::string& host) {
    unsigned char address[16];
    return ::inet_pton(AF_INET, host.c_str(), address) == 1 || ::inet_pton(AF_INET6, host.c_str(), address) == 1;
}

// The names that the service's certificate holds: this machine's, and the address it answers on where that is one
// address or name (a wildcard address names none).
std::vector<std::string> NamesFor(const std::string& host) {
    std::vector<std::string> names = {"localhost", "127.0.0.1"};
    const bool wildcard = host.empty() || host == "0.0.0.0" || host == "::";
    const bool dnsName = !host.empty() && std::ranges::all_of(host, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
    });
    if (!wildcard && (IsAddress(host) || dnsName) && std::ranges::find(names, host) == names.end())
        names.push_back(host);
    return names;
}

bool Names(X509* certificate, const std::string& name) {
    return IsAddress(name) ? X509_check_ip_asc(certificate, name.c_str(), 0) == 1
                           : X509_check_host(certificate, name.c_str(), name.size(), 0, nullptr) == 1;
}

// Good for a while yet: signed by this authority with the key beside it, no authority itself, and naming each name.
bool LeafServes(X509* leaf, EVP_PKEY* leafKey, X509* authority, const std::vector<std::string>& names,
                std::chrono::seconds renewBefore) {
    if (!leaf || !leafKey || X509_check_private_key(leaf, leafKey) != 1 || X509_check_ca(leaf) != 0) return false;
    EVP_PKEY* authorityKey = X509_get0_pubkey(authority);
    if (!authorityKey || X509_verify(leaf, authorityKey) != 1 || X509_check_issued(authority, leaf) != X509_V_OK)
        return false;
    std::time_t renewAt = std::time(nullptr) + renewBefore.count();
    if (X509_cmp_time(X509_get0_notAfter(leaf), &renewAt) <= 0) return false;
    return std::ranges::all_of(names, [leaf](const std::string& name) { return Names(leaf, name); });
}

void MakeAuthority(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile) {
    const Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key");
    const Owned<X509, X509_free> authority(X509_new());
    Check(authority != nullptr, "certificate");
    Describe(authority.get(), nullptr, key.get(), std::string(AuthorityName) + " authority", 20L * 365 * 24 * 3600);
    // It signs the service's certificate and no authority below it.
    AddExtension(authority.get(), authority.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    AddExtension(authority.get(), authority.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(authority.get(), authority.get(), NID_subject_key_identifier, "hash");
    Check(X509_sign(authority.get(), key.get(), EVP_sha256()) > 0, "signature");
    WritePem(keyFile, 0600, [&](BIO* out) {
        return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
    WritePem(certificateFile, 0644, [&](BIO* out) { return PEM_write_bio_X509(out, authority.get()) == 1; });
}

void MakeLeaf(const Certificate& made, X509* authority, EVP_PKEY* authorityKey, const std::vector<std::string>& names,
              std::chrono::seconds lifetime) {
    const Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key");
    const Owned<X509, X509_free> leaf(X509_new());
    Check(leaf != nullptr, "certificate");
    // Its subject names the address it was made for: the last of its names.
    Describe(leaf.get(), authority, key.get(), names.back(), static_cast<long>(lifetime.count()));
    std::string alternatives;
    for (const std::string& name : names)
        alternatives += (alternatives.empty() ? "" : ",") + std::string(IsAddress(name) ? "IP:" : "DNS:") + name;
    AddExtension(leaf.get(), authority, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(leaf.get(), authority, NID_key_usage, "critical,digitalSignature");
    AddExtension(leaf.get(), authority, NID_ext_key_usage, "serverAuth");
    AddExtension(leaf.get(), authority, NID_subject_alt_name, alternatives.c_str());
    AddExtension(leaf.get(), authority, NID_subject_key_identifier, "hash");
    AddExtension(leaf.get(), authority, NID_authority_key_identifier, "keyid");
    Check(X509_sign(leaf.get(), authorityKey, EVP_sha256()) > 0, "signature");
    // The key first: a kill between the two leaves a certificate that does not match it, which the next start
    // makes anew.
    WritePem(made.keyFile, 0600, [&](BIO* out) {
        return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
    WritePem(made.chainFile, 0644, [&](BIO* out) {
        return PEM_write_bio_X509(out, leaf.get()) == 1 && PEM_write_bio_X509(out, authority) == 1;
    });
}

}  // namespace

Certificate Certificate::InFolder(const std::filesystem::path& dataFolder, const std::string& host, Lifetime lifetime) {
    const std::filesystem::path authorityFile = dataFolder / "service-certificate.pem";
    const std::filesystem::path authorityKeyFile = dataFolder / "service-key.pem";
    Certificate made{authorityFile, dataFolder / "service-chain.pem", dataFolder / "service-chain-key.pem"};
    std::filesystem::create_directories(dataFolder);
    if (!std::filesystem::exists(authorityFile) || !std::filesystem::exists(authorityKeyFile)) {
        MakeAuthority(authorityFile, authorityKeyFile);
        made.madeNow = true;
    }
    const Owned<X509, X509_free> authority = ReadCertificate(authorityFile);
    Check(authority != nullptr, "service-certificate.pem holds no certificate");
    // The operator's own certificate, presented as it is with its key.
    if (!IsOurAuthority(authority.get())) return {authorityFile, authorityFile, authorityKeyFile, false};
    made.RenewIfEnding(host, lifetime);
    return made;
}

bool Certificate::RenewIfEnding(const std::string& host, Lifetime lifetime) const {
    if (chainFile == certificateFile) return false;
    const Owned<X509, X509_free> authority = ReadCertificate(certificateFile);
    Check(authority != nullptr, "service-certificate.pem holds no certificate");
    const std::vector<std::string> names = NamesFor(host);
    if (LeafServes(ReadCertificate(chainFile).get(), ReadKey(keyFile).get(), authority.get(), names,
                   lifetime.renewBefore))
        return false;
    const Owned<EVP_PKEY, EVP_PKEY_free> authorityKey = ReadKey(certificateFile.parent_path() / "service-key.pem");
    Check(authorityKey && X509_check_private_key(authority.get(), authorityKey.get()) == 1,
          "service-key.pem is not the key of service-certificate.pem");
    MakeLeaf(*this, authority.get(), authorityKey.get(), names, lifetime.leaf);
    return true;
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
