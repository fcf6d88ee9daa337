#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One request as the service's modules see it: already read whole, within the service's bounds.
struct Request {
    std::string method;
    std::string path;
    // Names in lower case.
    std::map<std::string, std::string> headers;
    // The query's fields, decoded; a name given twice keeps its first value.
    std::map<std::string, std::string> query;
    std::string body;
    // The client's address as the connection came from it ("127.0.0.1", "::1"), for what is bounded per address.
    std::string peer;
    // A HEAD request: the answer's body is left out, so a route may leave it unread and give its length alone.
    bool headOnly = false;

    std::string_view Header(std::string_view lowerCaseName) const;
};

struct Reply {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
    // For the request's log line: the account the request acted for, once it is known. Never a credential.
    std::string account;
    // The endpoint's own result code, when it has one beside the HTTP status.
    std::optional<int> code;
    // Further headers of the answer ("Retry-After", say).
    std::vector<std::pair<std::string, std::string>> headers;
    // The length of the body that a HEAD answer leaves out, where the route did not read it.
    std::optional<std::size_t> headLength;

    static Reply Text(int status, std::string body);
    static Reply Json(std::string body);
};

// What the listener needs to know of a route before it reads the request's body.
struct RouteOptions {
    // The group of routes whose body bound this one shares ("collect", say), which an operator may set under its name.
    std::string bodyGroup = "other";
    // Its body's bound, as sent and as unpacked, where the operator set none for the group. Every bound is lowered to
    // the listener's own bound of any body.
    std::size_t bodyBytes = 64 * 1024;
    // Whether it may wait for a write to reach the disk: such routes are answered by workers of their own, so that a
    // read never waits in line behind a crowd of writes.
    bool writes = false;
    // What may refuse a large body from its request's head alone (a login that is missing or unknown, an address that
    // names nothing), before any of the body is read: the request without its body, on a worker, as it may read the
    // database. Asked only of a body past `HeadCheckBytes` or in chunks, so that a small call costs no more; nothing
    // lets it go on.
    std::function<std::optional<Reply>(const Request&)> admits;
    static constexpr std::size_t HeadCheckBytes = 64 * 1024;
};

// The table of what the service answers. Each module adds its own routes when the service starts.
class Routes {
public:
    using Handler = std::function<Reply(const Request&)>;
    struct Found {
        const Handler* handler;
        const RouteOptions* options;
    };

    // An exact path, or with a trailing "*" every path that starts with what stands before it.
    void Add(std::string method, std::string path, Handler handler, RouteOptions options = {});
    // Null when nothing answers the path with that method.
    const Handler* Find(std::string_view method, std::string_view path) const;
    // The same, with the route's options; nothing when nothing answers.
    std::optional<Found> FindRoute(std::string_view method, std::string_view path) const;
    // What follows the prefix in a path is a credential of its own (an address that is the right to what it names),
    // whatever the method: the log shows the prefix alone.
    void KeepOutOfLog(std::string prefix);
    // The path as a log line may show it.
    std::string Loggable(std::string_view path) const;

    struct Entry {
        std::string method;
        // Without its "*" for a prefix.
        std::string path;
        bool prefix = false;
    };
    // Everything answered, in the order the modules added it.
    std::vector<Entry> Table() const;

private:
    struct Route {
        std::string method;
        std::string path;
        bool prefix = false;
        Handler handler;
        RouteOptions options;
    };
    std::vector<Route> _routes;
    std::vector<std::string> _private;
};
