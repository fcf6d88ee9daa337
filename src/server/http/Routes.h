#pragma once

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

    static Reply Text(int status, std::string body);
    static Reply Json(std::string body);
};

// The table of what the service answers. Each module adds its own routes when the service starts.
class Routes {
public:
    using Handler = std::function<Reply(const Request&)>;

    // An exact path, or with a trailing "*" every path that starts with what stands before it.
    void Add(std::string method, std::string path, Handler handler);
    // Null when nothing answers the path with that method.
    const Handler* Find(std::string_view method, std::string_view path) const;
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
    };
    std::vector<Route> _routes;
    std::vector<std::string> _private;
};
