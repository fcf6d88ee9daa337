#pragma once

#include <filesystem>

// The service's own TLS identity: a self-signed certificate for 127.0.0.1 and localhost, and its private key, made at
// the first start in the data folder and kept. The game trusts that one certificate.
struct Certificate {
    std::filesystem::path certificateFile;
    // Readable by its owner alone.
    std::filesystem::path keyFile;
    bool madeNow = false;

    // Makes both files when either is missing.
    static Certificate InFolder(const std::filesystem::path& dataFolder);
    // True for a certificate whose every name is one of this machine's loopback names or addresses, as the one made
    // here is: a game that dials the machine from elsewhere refuses it. False for one that names anything else, and
    // for a file that holds no certificate.
    static bool NamesLoopbackOnly(const std::filesystem::path& certificateFile);
};
