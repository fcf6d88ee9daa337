/*
 * Turns a link that opened the app into an AppLink with its host, raw query and parsed query, and
 * announces it through an event. HttpValueCollection splits the query into ordered pairs, which
 * AppLink copies into a property tree. The desktop service feeds in the launch link and those
 * received later. For each it decodes first and announces second, since the event carries the
 * stored link.
 */
#include "sdk/applinks/AppLinksService.h"

#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/net/Http.h"
#include "platform/AppLinks.h"
#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/services/UpdateHostService.h"

namespace Helvanta::AppLinks {

DESCRIBE(AppLinksService) {}
DESCRIBE(DesktopAppLinksService) { type.Base<AppLinksService>(); }

namespace {

// A pair without a key matches nothing, not even an empty wanted key.
bool SameKey(const std::optional<std::string>& key, std::string_view wanted) {
    return key && Strings::ToLower(*key) == Strings::ToLower(wanted);
}

// The -1 lets PercentDecode tell a non-hex character from the digit 0.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Each %XX becomes its byte, so that sequences of them spell UTF-8; "+" stays.
std::string PercentDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A cut or malformed sequence such as "%4" or "%zz" is copied as it stands. "%41" gives 4
        // * 16 + 1 = 65, the letter A.
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            // Skips the two digits; the loop's own step passes the percent sign.
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

}  // namespace

// The query

HttpValueCollection::HttpValueCollection(std::string_view query, bool urlencoded) {
    if (!query.empty()) FillFromString(query, urlencoded);
}

// Splits first and decodes afterwards, so an encoded "%26" or "%3D" stays part of its key or value
// instead of acting as a separator.
void HttpValueCollection::FillFromString(std::string_view query, bool urlencoded) {
    for (std::size_t start = 0; start < query.size();) {
        // Without a further "&" the search gives npos, and the minimum turns that into the end of
        // the query.
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string_view segment = query.substr(start, end - start);
        // The first "=" divides the segment: "a=b=c" has key "a" and value "b=c".
        const std::size_t equals = segment.find('=');
        std::optional<std::string> key;
        std::string value(segment);
        if (equals != segment.npos) {
            key = std::string(segment.substr(0, equals));
            value = std::string(segment.substr(equals + 1));
        }
        // Raw queries keep a segment without "=" as a value with no key; urlencoded ones drop it.
        if (!urlencoded) {
            _pairs.push_back({std::move(key), std::move(value)});
        } else if (key) {
            _pairs.push_back({PercentDecode(*key), PercentDecode(value)});
        }
        // The loop ends before the empty segment behind a final "&", so it is added here in both
        // modes: "a=1&" gives two pairs.
        if (end == query.size() - 1 && query.back() == '&') _pairs.push_back({std::nullopt, ""});
        start = end + 1;
    }
}

// Of repeated keys the first one answers. The reference points into the collection and may not
// survive a change to it.
const std::string& HttpValueCollection::operator[](std::string_view key) const {
    for (const HttpValue& pair : _pairs)
        if (SameKey(pair.Key, key)) return pair.Value;
    throw std::out_of_range("No query value for " + std::string(key));
}

// Changes the first matching pair and leaves later ones alone. A missing key is an error here; Add
// is the way to create one.
void HttpValueCollection::Set(std::string_view key, std::string value) {
    for (HttpValue& pair : _pairs)
        if (SameKey(pair.Key, key)) {
            pair.Value = std::move(value);
            return;
        }
    throw std::out_of_range("No query value for " + std::string(key));
}

void HttpValueCollection::Add(std::optional<std::string> key, std::string value) {
    _pairs.push_back({std::move(key), std::move(value)});
}

bool HttpValueCollection::ContainsKey(std::string_view key) const {
    return std::ranges::any_of(_pairs, [&](const HttpValue& pair) { return SameKey(pair.Key, key); });
}

std::vector<std::string> HttpValueCollection::GetValues(std::string_view key) const {
    std::vector<std::string> values;
    for (const HttpValue& pair : _pairs)
        if (SameKey(pair.Key, key)) values.push_back(pair.Value);
    return values;
}

// Takes out all pairs with the key, not just the first.
void HttpValueCollection::Remove(std::string_view key) {
    std::erase_if(_pairs, [&](const HttpValue& pair) { return SameKey(pair.Key, key); });
}

std::string HttpValueCollection::ToString(bool urlencoded, const std::vector<std::string>& excludeKeys) const {
    std::string text;
    bool first = true;
    for (const HttpValue& pair : _pairs) {
        // Skipped before the separator is written, so an excluded pair leaves no stray "&". The
        // names are compared here with their exact case.
        if (pair.Key && std::ranges::find(excludeKeys, *pair.Key) != excludeKeys.end()) continue;
        // The exchange yields true once, for the first pair written, which therefore gets no "&"
        // before it.
        if (!std::exchange(first, false)) text += '&';
        if (pair.Key) text += (urlencoded ? Http::EscapeData(*pair.Key) : *pair.Key) + "=";
        if (!pair.Value.empty()) text += urlencoded ? Http::EscapeData(pair.Value) : pair.Value;
    }
    return text;
}

HttpValueCollection HttpUtility::ParseQueryString(std::string_view query) {
    if (query.starts_with('?')) query.remove_prefix(1);
    return HttpValueCollection(query, true);
}

// A link

AppLink::AppLink(std::string link) : _fullPath(std::move(link)) {
    const std::string_view text = _fullPath;
    const std::size_t scheme = text.find("://");
    const std::size_t hostStart = scheme == text.npos ? 0 : scheme + 3;
    const std::size_t hostEnd =
        std::min({text.find('/', hostStart), text.find('?', hostStart), text.find('#', hostStart), text.size()});
    _domain = std::string(text.substr(hostStart, hostEnd - hostStart));
    const std::size_t query = text.find('?', hostEnd);
    // Keeps the leading "?" and stops before the fragment, here "?id=7". With no "#" the length is
    // huge and substr cuts it to the rest of the text.
    if (query != text.npos) _rawQuery = std::string(text.substr(query, text.find('#', query) - query));
    // A query that can't be parsed does not spoil the link: the error is logged, and the host,
    // full path and raw query remain.
    try {
        const HttpValueCollection query = HttpUtility::ParseQueryString(_rawQuery);
        for (const HttpValue& pair : query.Pairs()) _parsedQuery.AddProperty(pair.Key.value_or(""), pair.Value);
    } catch (const std::exception& error) {
        Log::InfoFormat("{0} :: Exception {1} while Parsing Query => {2}", "AppLink", error.what(), _rawQuery);
    }
}

// The service

void AppLinksService::DecodeUniversalLink(std::string universalLink) {
    // A new object each time, so a link already handed to a subscriber does not change when the
    // next one arrives.
    _appLink = std::make_shared<Helvanta::AppLinks::AppLink>(std::move(universalLink));
}

void AppLinksService::OnLaunchAfterAppLink() {
    if (AppOpenedWithAppLink.HasSubscribers()) AppOpenedWithAppLink(_appLink, AppOpenTrigger::Launch);
}

void AppLinksService::OnOpenFromBackgroundWithAppLink() {
    if (AppOpenedWithAppLink.HasSubscribers()) AppOpenedWithAppLink(_appLink, AppOpenTrigger::BackFromBackground);
}

void DesktopAppLinksService::OnInitialize() {
    ::AppLinks::Listen();
    // The handler captures this, so the subscription must be disposed before the service goes
    // away; OnDeinitialize does that.
    _received = ::AppLinks::Received().Subscribe([this](const std::string& link) {
        Log::Info("AppLinksService :: AppHasNewIntent");
        DecodeUniversalLink(link);
        OnOpenFromBackgroundWithAppLink();
    });
    if (const std::optional<std::string> link = ::AppLinks::LaunchLink()) {
        Log::InfoFormat("AppLinksService :: launched with {0}", *link);
        DecodeUniversalLink(*link);
        OnLaunchAfterAppLink();
    }
}

void DesktopAppLinksService::OnDeinitialize() { _received.Dispose(); }

}  // namespace Helvanta::AppLinks
