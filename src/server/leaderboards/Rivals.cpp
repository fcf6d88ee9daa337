#include "server/leaderboards/Rivals.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

// A small generator whose sequence is fixed by its seed.
class SplitMix {
public:
    explicit SplitMix(std::uint64_t seed) : _state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // In [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

private:
    std::uint64_t _state;
};

std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const unsigned char c : text) hash = (hash ^ c) * 0x100000001B3ULL;
    return hash;
}

// The standard normal quantile, by bisection of the distribution function.
double NormalQuantile(double p) {
    double low = -8, high = 8;
    for (int i = 0; i < 60; ++i) {
        const double middle = (low + high) / 2;
        (0.5 * std::erfc(-middle / std::sqrt(2.0)) < p ? low : high) = middle;
    }
    return (low + high) / 2;
}

// The share of the final count reached after that share of the run, from the end-of-day points.
double Progress(const std::vector<double>& growth, double elapsed) {
    const double day = elapsed * static_cast<double>(growth.size());
    const auto whole = static_cast<std::size_t>(day);
    if (whole >= growth.size()) return growth.back();
    const double before = whole == 0 ? 0 : growth[whole - 1];
    return before + (growth[whole] - before) * (day - static_cast<double>(whole));
}

}  // namespace

Rivals::Rivals(const nlohmann::json& settings)
    : _count(settings.at("rivals").get<int>()),
      _median(settings.at("medianTrophies").get<double>()),
      _spread(settings.at("spread").get<double>()),
      _growth(settings.at("growth").get<std::vector<double>>()),
      _names(settings.at("names").get<std::vector<std::string>>()) {
    if (_count < 0 || _count > 1000 || _median < 0 || _spread < 0 || _growth.empty() || _names.empty())
        throw std::runtime_error("The rivals' settings are out of bounds");
    // Each rival's place on the curve is the same on every board and at every time, and a board's every read asks
    // for all of them.
    for (int i = 0; i < _count; ++i) _quantiles.push_back(NormalQuantile((i + 0.5) / _count));
}

std::vector<Rivals::Entry> Rivals::On(const std::string& statistic, const EventRun& run, std::int64_t now) const {
    SplitMix random(Fnv1a(statistic) ^ (static_cast<std::uint64_t>(run.id) * 0x2545F4914F6CDD1DULL));
    const double elapsed =
        std::clamp(static_cast<double>(now - run.start) / static_cast<double>(run.end - run.start), 0.0, 1.0);

    std::vector<std::string> names = _names;
    for (std::size_t i = names.size(); i > 1; --i) std::swap(names[i - 1], names[random.Next() % i]);

    std::vector<Entry> entries;
    for (int i = 0; i < _count; ++i) {
        // Every rival draws the same numbers whatever the time, so that each keeps its place in the sequence.
        const double final =
            _median * std::exp(_spread * _quantiles[static_cast<std::size_t>(i)] + 0.1 * (random.Unit() - 0.5));
        const double pace = 0.7 + 0.6 * random.Unit();
        const double joins = 0.4 * random.Unit();
        const std::uint64_t id = random.Next();
        if (elapsed <= joins) continue;
        const auto value = static_cast<std::int64_t>(final * std::pow(Progress(_growth, elapsed), pace));
        const std::size_t round = static_cast<std::size_t>(i) / names.size();
        std::string name = names[static_cast<std::size_t>(i) % names.size()];
        // A name that comes round again reads as a handle with digits, as players pick them. The second and third
        // rounds leave other remainders by three, so they never meet.
        if (round > 0) name += fmt::format("{}", 10 + (id % 29) * 3 + round % 3);
        entries.push_back({.id = fmt::format("{:016X}", id), .displayName = std::move(name), .value = value});
    }
    return entries;
}
