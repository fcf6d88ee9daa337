#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "server/http/Certificate.h"
#include "server/support/ServiceFixture.h"

namespace {

namespace fs = std::filesystem;

struct X509Free {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using OwnedX509 = std::unique_ptr<X509, X509Free>;

// The certificates of a PEM file, in order.
std::vector<OwnedX509> ReadAll(const fs::path& file) {
    std::vector<OwnedX509> certificates;
    BIO* in = BIO_new_file(file.c_str(), "r");
    if (!in) return certificates;
    while (X509* certificate = PEM_read_bio_X509(in, nullptr, nullptr, nullptr)) certificates.emplace_back(certificate);
    ERR_clear_error();
    BIO_free(in);
    return certificates;
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Whether a client that trusts `authority` alone accepts the chain for that address, as the game's does.
bool Accepts(const fs::path& authority, const fs::path& chain, const std::string& address) {
    std::vector<OwnedX509> anchors = ReadAll(authority), presented = ReadAll(chain);
    if (anchors.empty() || presented.empty()) return false;
    X509_STORE* store = X509_STORE_new();
    X509_STORE_add_cert(store, anchors.front().get());
    STACK_OF(X509)* untrusted = sk_X509_new_null();
    for (std::size_t i = 1; i < presented.size(); ++i) sk_X509_push(untrusted, presented[i].get());
    X509_STORE_CTX* context = X509_STORE_CTX_new();
    X509_STORE_CTX_init(context, store, presented.front().get(), untrusted);
    X509_STORE_CTX_set_purpose(context, X509_PURPOSE_SSL_SERVER);
    X509_VERIFY_PARAM* parameters = X509_STORE_CTX_get0_param(context);
    if (address.find_first_not_of("0123456789.:") == std::string::npos)
        X509_VERIFY_PARAM_set1_ip_asc(parameters, address.c_str());
    else
        X509_VERIFY_PARAM_set1_host(parameters, address.c_str(), 0);
    const bool accepted = X509_verify_cert(context) == 1;
    X509_STORE_CTX_free(context);
    sk_X509_free(untrusted);
    X509_STORE_free(store);
    return accepted;
}

double YearsLeft(X509* certificate) {
    int days = 0, seconds = 0;
    ASN1_TIME_diff(&days, &seconds, nullptr, X509_get0_notAfter(certificate));
    return days / 365.0;
}

class CertificateTest : public testing::Test {
protected:
    CertificateTest() {
        std::string pattern = fs::temp_directory_path() / "service-certificate-XXXXXX";
        folder = mkdtemp(pattern.data());
    }
    ~CertificateTest() override { fs::remove_all(folder); }

    // A certificate for those names, made as an operator makes one for friends on other machines.
    fs::path MadeFor(const std::string& names, const std::string& subject = "/CN=club", const fs::path& key = {}) {
        const fs::path made = folder / (std::to_string(++_count) + ".pem");
        const std::string command =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 1 -subj " + subject +
            " -addext subjectAltName=" + names + " -keyout " + (key.empty() ? folder / "key.pem" : key).string() +
            " -out " + made.string() + " 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return made;
    }

    fs::path folder;

private:
    int _count = 0;
};

// What the service tells an operator who lets it listen beyond this machine with a certificate that only this
// machine's games accept.
TEST_F(CertificateTest, TellsACertificateForThisMachineAloneFromOneThatOthersCanDial) {
    EXPECT_TRUE(Certificate::NamesLoopbackOnly(Certificate::InFolder(folder).chainFile)) << "the one it makes";
    EXPECT_TRUE(Certificate::NamesLoopbackOnly(MadeFor("IP:127.0.0.2,IP:::1,DNS:club.localhost")));
    for (const char* names : {"DNS:club.example", "DNS:localhost,IP:192.168.1.20", "IP:127.0.0.1,DNS:localhost.club"})
        EXPECT_FALSE(Certificate::NamesLoopbackOnly(MadeFor(names))) << names;

    std::ofstream(folder / "not.pem") << "no certificate\n";
    EXPECT_FALSE(Certificate::NamesLoopbackOnly(folder / "not.pem"));
    EXPECT_FALSE(Certificate::NamesLoopbackOnly(folder / "missing.pem"));
}

// The service presents a certificate that is no authority, for the address it serves and this machine, signed by an
// authority of its own that a game trusts; and it keeps both from one start to the next.
TEST_F(CertificateTest, PresentsALeafOfItsOwnAuthorityForTheAddressItServes) {
    const Certificate made = Certificate::InFolder(folder, "192.168.7.9");
    EXPECT_TRUE(made.madeNow);
    const std::vector<OwnedX509> authority = ReadAll(made.certificateFile), chain = ReadAll(made.chainFile);
    ASSERT_EQ(authority.size(), 1u);
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_GE(X509_check_ca(authority.front().get()), 1);
    EXPECT_EQ(X509_check_ca(chain.front().get()), 0) << "the certificate presented is no authority";
    EXPECT_THAT(YearsLeft(chain.front().get()), testing::AllOf(testing::Gt(2.5), testing::Lt(4.0)));
    for (const char* address : {"192.168.7.9", "127.0.0.1", "localhost"})
        EXPECT_TRUE(Accepts(made.certificateFile, made.chainFile, address)) << address;
    for (const char* address : {"192.168.7.10", "club.example"})
        EXPECT_FALSE(Accepts(made.certificateFile, made.chainFile, address)) << address;
    // Neither key is for anyone else's eyes.
    for (const fs::path& key : {made.keyFile, folder / "service-key.pem"}) {
        struct stat status{};
        ASSERT_EQ(::stat(key.c_str(), &status), 0) << key;
        EXPECT_EQ(status.st_mode & 0777, 0600u) << key;
    }

    const std::string leaf = Bytes(made.chainFile);
    const Certificate again = Certificate::InFolder(folder, "192.168.7.9");
    EXPECT_FALSE(again.madeNow);
    EXPECT_EQ(Bytes(again.chainFile), leaf);
}

// A certificate close to its end, or made for another address, is made anew under the same authority: a game that
// trusts the authority never notices.
TEST_F(CertificateTest, MakesTheLeafAnewNearItsEndOrForAnotherAddressUnderTheSameAuthority) {
    const Certificate made = Certificate::InFolder(folder);
    const std::string authority = Bytes(made.certificateFile);

    const Certificate moved = Certificate::InFolder(folder, "10.1.2.3");
    EXPECT_TRUE(Accepts(made.certificateFile, moved.chainFile, "10.1.2.3"));

    // A leaf of the same authority with a month left.
    const std::string command = "openssl req -new -key " + made.keyFile.string() +
                                " -subj /CN=127.0.0.1 2>/dev/null | openssl x509 -req -days 30 -CA " +
                                made.certificateFile.string() + " -CAkey " + (folder / "service-key.pem").string() +
                                " -out " + (folder / "ending.pem").string() + " 2>/dev/null && cat " +
                                (folder / "ending.pem").string() + " " + made.certificateFile.string() + " > " +
                                made.chainFile.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ASSERT_LT(YearsLeft(ReadAll(made.chainFile).front().get()), 0.1);
    const Certificate renewed = Certificate::InFolder(folder);
    EXPECT_GT(YearsLeft(ReadAll(renewed.chainFile).front().get()), 2.5);
    EXPECT_TRUE(Accepts(renewed.certificateFile, renewed.chainFile, "127.0.0.1"));
    EXPECT_EQ(Bytes(renewed.certificateFile), authority);
}

// A certificate of the operator's own, put in place of the authority, is presented as it is.
TEST_F(CertificateTest, PresentsAnOperatorsOwnCertificateAsItIs) {
    fs::rename(MadeFor("DNS:club.example", "/CN=club", folder / "service-key.pem"), folder / "service-certificate.pem");
    const Certificate made = Certificate::InFolder(folder, "0.0.0.0");
    EXPECT_EQ(made.chainFile, made.certificateFile);
    EXPECT_EQ(made.keyFile, folder / "service-key.pem");
    EXPECT_FALSE(fs::exists(folder / "service-chain.pem"));
}

// The leaf that a new handshake with the service on that port is shown, as PEM; empty when none.
std::string PresentedLeaf(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port)), .sin_addr = {}};
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    std::string pem;
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        SSL_CTX* context = SSL_CTX_new(TLS_client_method());
        SSL* ssl = SSL_new(context);
        SSL_set_fd(ssl, socket);
        if (SSL_connect(ssl) == 1)
            if (X509* leaf = SSL_get1_peer_certificate(ssl)) {
                BIO* out = BIO_new(BIO_s_mem());
                PEM_write_bio_X509(out, leaf);
                char* bytes = nullptr;
                const long size = BIO_get_mem_data(out, &bytes);
                pem.assign(bytes, static_cast<std::size_t>(size));
                BIO_free(out);
                X509_free(leaf);
            }
        SSL_free(ssl);
        SSL_CTX_free(context);
    }
    ::close(socket);
    return pem;
}

class ServiceCertificateTest : public ServiceFixture {};

// A service that runs for years makes its certificate anew before it ends, and a new handshake is shown the new one
// at once, under the authority that games trust, with no restart.
TEST_F(ServiceCertificateTest, MakesItsCertificateAnewWhileItRunsBeforeItEnds) {
    SetSettings({{"certificate", {{"leafSeconds", 6}, {"renewSeconds", 4}}}});
    fs::remove(Folder() / "service-chain.pem");
    fs::remove(Folder() / "service-chain-key.pem");
    Restart();
    const std::string first = PresentedLeaf(TheService().Port());
    ASSERT_FALSE(first.empty());
    std::string now = first;
    for (int tries = 0; tries < 100 && now == first; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        now = PresentedLeaf(TheService().Port());
    }
    ASSERT_NE(now, first) << "the service went on presenting the certificate that ends";
    const fs::path presented = Folder() / "presented.pem";
    std::ofstream(presented) << now;
    EXPECT_TRUE(Accepts(TheService().CertificateFile(), presented, "127.0.0.1"));
    EXPECT_EQ(Client().Get("/time").status, 200);
}

// The operator's lifetime must leave room before the renewal, and names nothing else.
TEST_F(ServiceCertificateTest, ALifetimeThatCannotHoldRefusesTheStart) {
    for (const nlohmann::json& wrong : {nlohmann::json{{"leafSeconds", 60}, {"renewSeconds", 60}},
                                        nlohmann::json{{"leafDays", 60}}, nlohmann::json{{"leafSeconds", -1}}}) {
        SetSettings({{"certificate", wrong}});
        EXPECT_THROW(Restart(), std::runtime_error) << wrong.dump();
    }
}

// A data folder from before the service signed its certificate holds a self-signed authority that games trust: it
// goes on being what they trust, and signs the certificate presented to them.
TEST_F(ServiceCertificateTest, AGameThatTrustsTheCertificateOfAnOlderServiceStillReachesIt) {
    const fs::path old = Folder() / "service-certificate.pem";
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 7300 -subj /CN=lurvan-server "
        "-addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,digitalSignature,keyCertSign "
        "-addext subjectAltName=IP:127.0.0.1,DNS:localhost -keyout " +
        (Folder() / "service-key.pem").string() + " -out " + old.string() + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    fs::remove(Folder() / "service-chain.pem");
    fs::remove(Folder() / "service-chain-key.pem");
    const std::string trusted = Bytes(old);
    Restart();
    EXPECT_EQ(Bytes(TheService().CertificateFile()), trusted);
    EXPECT_EQ(Client().Get("/time").status, 200);
}

TEST_F(ServiceCertificateTest, AClientThatTrustsAnotherAuthorityIsRefused) {
    std::string other = fs::temp_directory_path() / "other-service-XXXXXX";
    ASSERT_TRUE(mkdtemp(other.data()));
    ServiceClient stranger(TheService().Port(), Certificate::InFolder(other).certificateFile);
    EXPECT_EQ(stranger.Get("/time").status, 0);
    EXPECT_EQ(Client().Get("/time").status, 200);
    fs::remove_all(other);
}

}  // namespace
