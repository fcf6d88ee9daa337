#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "server/http/Certificate.h"

namespace {

namespace fs = std::filesystem;

class CertificateTest : public testing::Test {
protected:
    CertificateTest() {
        std::string pattern = fs::temp_directory_path() / "service-certificate-XXXXXX";
        folder = mkdtemp(pattern.data());
    }
    ~CertificateTest() override { fs::remove_all(folder); }

    // A certificate for those names, made as an operator makes one for friends on other machines.
    fs::path MadeFor(const std::string& names) {
        const fs::path made = folder / (std::to_string(++_count) + ".pem");
        const std::string command =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 1 "
            "-subj /CN=club -addext subjectAltName=" +
            names + " -keyout " + (folder / "key.pem").string() + " -out " + made.string() + " 2>/dev/null";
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
    EXPECT_TRUE(Certificate::NamesLoopbackOnly(Certificate::InFolder(folder).certificateFile)) << "the one it makes";
    EXPECT_TRUE(Certificate::NamesLoopbackOnly(MadeFor("IP:127.0.0.2,IP:::1,DNS:club.localhost")));
    for (const char* names : {"DNS:club.example", "DNS:localhost,IP:192.168.1.20", "IP:127.0.0.1,DNS:localhost.club"})
        EXPECT_FALSE(Certificate::NamesLoopbackOnly(MadeFor(names))) << names;

    std::ofstream(folder / "not.pem") << "no certificate\n";
    EXPECT_FALSE(Certificate::NamesLoopbackOnly(folder / "not.pem"));
    EXPECT_FALSE(Certificate::NamesLoopbackOnly(folder / "missing.pem"));
}

}  // namespace
