/*
 * Modules fill one list of routes through Add, and a lookup walks it for the method and path. An
 * exact path wins over any prefix, and among prefixes the longest wins, so the order in which
 * modules add routes does not change the answer.
 */
#include "server/http/Routes.h"

#include <stdexcept>

std::string_view Request::Header(std::string_view lowerCaseName) const {
    // The view points into the request's own map, so it must not outlive the request; a missing
    // header and an empty one look the same.
    const auto found = headers.find(std::string(lowerCaseName));
    return found == headers.end() ? std::string_view() : std::string_view(found->second);
}

Reply Reply::Text(int status, std::string body) { return {.status = status, .body = std::move(body)}; }

Reply Reply::Json(std::string body) { return {.contentType = "application/json", .body = std::move(body)}; }

void Routes::Add(std::string method, std::string path, Handler handler, RouteOptions options) {
    const bool prefix = path.ends_with('*');
    if (prefix) path.pop_back();
    for (const Route& route : _routes) {
        // "/a" and "/a*" may stand side by side, as only one of them is a prefix.
        if (route.method == method && route.path == path && route.prefix == prefix)
            throw std::logic_error("Two modules answer " + method + " " + path);
    }
    _routes.push_back({std::move(method), std::move(path), prefix, std::move(handler), std::move(options)});
}

const Routes::Handler* Routes::Find(std::string_view method, std::string_view path) const {
    const auto found = FindRoute(method, path);
    return found ? found->handler : nullptr;
}

// The pointers lead into `_routes`, so a later Add, which may move the routes, leaves them
// dangling.
std::optional<Routes::Found> Routes::FindRoute(std::string_view method, std::string_view path) const {
    const Route* best = nullptr;
    for (const Route& route : _routes) {
        if (route.method != method) continue;
        if (!route.prefix && route.path == path) return Found{&route.handler, &route.options};
        if (route.prefix && path.starts_with(route.path) && (!best || route.path.size() > best->path.size()))
            best = &route;
    }
    if (!best) return std::nullopt;
    return Found{&best->handler, &best->options};
}

void Routes::KeepOutOfLog(std::string prefix) { _private.push_back(std::move(prefix)); }

std::string Routes::Loggable(std::string_view path) const {
    // A path equal to the prefix has nothing to hide and is shown whole.
    for (const std::string& prefix : _private)
        if (path.starts_with(prefix) && path.size() > prefix.size()) return prefix + "...";
    return std::string(path);
}

std::vector<Routes::Entry> Routes::Table() const {
    std::vector<Entry> table;
    for (const Route& route : _routes) table.push_back({route.method, route.path, route.prefix});
    return table;
}
