#pragma once

#include <chrono>
#include <filesystem>
#include <string>

// How long the certificate that the service presents lasts, and how close to its end a new one is made.
struct CertificateLifetime {
    std::chrono::seconds leaf{3L * 365 * 24 * 3600};
    std::chrono::seconds renewBefore{90L * 24 * 3600};
};

// The service's own TLS identity, made at the first start in the data folder and kept: an authority, whose key signs
// the service's certificate and nothing else, and that certificate, which names the address the service answers on
// besides 127.0.0.1 and localhost, is no authority, lasts a few years and is made anew at a start within months of its
// end, at a start or while the service runs. A game trusts the authority, so a new certificate costs it nothing. Where
// an operator put a certificate of their own in place of the authority's, the service presents that one as it is.
struct Certificate {
    // What a game trusts (--trust): the authority, or the operator's own certificate.
    std::filesystem::path certificateFile;
    // What the service presents: its certificate, then the authority's.
    std::filesystem::path chainFile;
    // The key of the certificate presented, readable by its owner alone.
    std::filesystem::path keyFile;
    // Whether this start made the authority.
    bool madeNow = false;

    using Lifetime = CertificateLifetime;

    // Makes what is missing or about to end. `host`: the address that the service answers on.
    static Certificate InFolder(const std::filesystem::path& dataFolder, const std::string& host = "127.0.0.1",
                                Lifetime lifetime = {});
    // Makes the certificate presented anew when it is within `renewBefore` of its end (or no longer fits its key,
    // its authority or the address), in the same files; true when it did. An operator's own certificate is left as
    // it is. Throws when it cannot write the new one, leaving the one before in place.
    bool RenewIfEnding(const std::string& host, Lifetime lifetime) const;
    // True for a certificate whose every name is one of this machine's loopback names or addresses, as the one made
    // for a service on loopback is: a game that dials the machine from elsewhere refuses it. False for one that names
    // anything else, and for a file that holds no certificate.
    static bool NamesLoopbackOnly(const std::filesystem::path& certificateFile);
};
