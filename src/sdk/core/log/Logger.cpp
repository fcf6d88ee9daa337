/*
 * Decides which outputs show a message and hands it to them. A configuration from a loader becomes
 * an entry with its output object and sorted category rules; Write walks these entries, and Shows
 * applies the severity filter and then the rules. The category comes from the caller's function
 * name, so rules match on namespaces and classes. Loaders are created at the first use of Current,
 * and a change they report replaces their entry.
 */
#include "sdk/core/log/Logger.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Helvanta::FilteredLogger {
namespace {

// "A.B.Method" for "void A::B<T>::Method(int)".
std::string ScopeOf(const std::source_location& caller) {
    std::string name;
    int brackets = 0;
    for (const char letter : Strings::Replace(caller.function_name(), "(anonymous namespace)::", "")) {
        brackets += (letter == '<') - (letter == '>');
        // For "void A::B<T>::Method(int)" the count is 1 at '<' and 0 again at '>', which is
        // itself skipped, and '(' ends the walk with "void A::B::Method".
        if (brackets > 0 || letter == '>') continue;
        if (letter == '(') break;
        name += letter;
    }
    // Cuts the return type off at the last space, '*' or '&'. Without one, as for a constructor,
    // find_last_of gives npos, and npos + 1 is 0, so the whole name stays.
    return Strings::Replace(name.substr(name.find_last_of(" *&") + 1), "::", ".");
}

// The dot keeps "A.B" from covering "A.BC.Method"; it does cover "A.B.Method".
bool Covers(std::string_view category, std::string_view scope) {
    return scope.starts_with(category) && scope.substr(category.size()).starts_with('.');
}

std::vector<CategoryConfig> SortedCategories(const ILoggerOutputConfig& config) {
    std::vector<CategoryConfig> sorted;
    std::string duplicates;
    for (const CategoryConfig& rule : config.Categories()) {
        if (std::ranges::find(sorted, rule.category, &CategoryConfig::category) == sorted.end()) {
            sorted.push_back(rule);
        } else {
            duplicates += rule.category + '\n';
        }
    }
    if (!duplicates.empty()) {
        EngineLog::Warning(
            fmt::format("Output config '{}' contains duplicate categories:\n{}First found category will be used and "
                        "duplicates will be removed. Remove duplicates from config to get rid of this warning.",
                        NameOfType(typeid(config)), duplicates));
    }
    // More dots come first, so "A.B" is tried before "A", and the first rule that covers a scope
    // is the most specific.
    std::ranges::stable_sort(sorted, std::greater(),
                             [](const CategoryConfig& rule) { return std::ranges::count(rule.category, '.'); });
    return sorted;
}

}  // namespace

Logger::Logger() { AddConfig(_builtIn); }

Logger& Logger::Current() {
    Logger& logger = Engine::Get<Logger>();
    // The flag is set before the loaders exist: one that logs while being created comes back here
    // and must get the logger, not start a second round.
    if (!std::exchange(logger._hasLoaders, true)) logger.CreateLoaders();
    return logger;
}

Logger* Logger::IfAvailable() {
    if (!Engine::Exists()) return nullptr;
    return Engine::IsShuttingDown() ? Engine::Find<Logger>() : &Current();
}

void Logger::CreateLoaders() {
    for (const ClassType* type : TypeRegistry::Current().All()) {
        if (!type->Is<ILoggerOutputConfigLoader>() || !type->CanCreate()) continue;
        // A list keeps its elements in place as it grows, so the reference captured below stays
        // valid.
        Loader& entry = _loaders.emplace_back(type->CreateAs<ILoggerOutputConfigLoader>());
        entry.changed = entry.loader->LoggerOutputConfigChangedFrom.Subscribe(
            [this, &entry](const auto&, const auto& config) { ReplaceConfig(entry, config); });
    }
    ReloadConfigs();
}

void Logger::ReloadConfigs() {
    for (Loader& entry : _loaders) Guarded("Logger", [&] { ReplaceConfig(entry, entry.loader->Load()); });
}

void Logger::ReplaceConfig(Loader& loader, std::shared_ptr<ILoggerOutputConfig> config) {
    // The old entry goes first because the new configuration may be the same object, and AddConfig
    // turns away one that is still listed.
    if (loader.config) RemoveConfig(*loader.config);
    loader.config = config;
    if (config) AddConfig(std::move(config));
    _autogenerateCategories =
        std::ranges::any_of(_loaders, [](const Loader& each) { return each.loader->AutogenerateCategories(); });
}

void Logger::AddConfig(std::shared_ptr<ILoggerOutputConfig> config) {
    if (Find(*config)) return EngineLog::Warning("You are trying to load already loaded config.");

    // Output and rules are made before the list is touched, so an exception here leaves the
    // outputs as they were.
    OutputConfiguration added{config, config->OutputProviderType().CreateAs<ILoggerOutput>(),
                              SortedCategories(*config)};
    if (config->DisableBuiltInOutput()) RemoveConfig(*_builtIn);
    _outputs.push_back(std::move(added));
}

void Logger::RemoveConfig(const ILoggerOutputConfig& config) {
    std::erase_if(_outputs, [&](const OutputConfiguration& output) { return output.config.get() == &config; });
}

const ILoggerOutputConfig& Logger::DefaultConfig() const {
    const auto found =
        std::ranges::find_if(_outputs, [](const auto& each) { return each.config->DisableBuiltInOutput(); });
    return found == _outputs.end() ? *_builtIn : *found->config;
}

void Logger::Write(Severity severity, LogOptions options, const Log::Message& message) const {
    std::optional<std::string> scope;
    std::optional<std::string> text;
    // By index, and holding the output: whoever hears a message may change the list.
    for (std::size_t i = 0; i < _outputs.size(); ++i) {
        if (!Shows(_outputs[i], severity, options.priority, message.Caller(), scope)) continue;
        const std::shared_ptr<ILoggerOutput> output = _outputs[i].output;
        if (!text) text = message.Text();
        output->Log(*text, severity, options.context);
    }
}

bool Logger::CanDisplayLog(const ILoggerOutputConfig& config, Severity severity, unsigned priority,
                           std::source_location caller) const {
    std::optional<std::string> scope;
    const OutputConfiguration* output = Find(config);
    return !output || Shows(*output, severity, priority, caller, scope);
}

const Logger::OutputConfiguration* Logger::Find(const ILoggerOutputConfig& config) const {
    const auto found = std::ranges::find_if(_outputs, [&](const auto& each) { return each.config.get() == &config; });
    return found == _outputs.end() ? nullptr : &*found;
}

bool Logger::Shows(const OutputConfiguration& output, Severity severity, unsigned priority,
                   const std::source_location& caller, std::optional<std::string>& scope) const {
    if (!Enum::HasFlag(output.config->TypeFilter(), severity)) return false;
    if (output.sortedCategories.empty() || !_autogenerateCategories) return true;

    if (!scope) scope = ScopeOf(caller);
    // The first covering rule decides alone. With "A.B" at minimum priority 5 and "A" at 0, a
    // message of priority 3 from "A.B.Method" is hidden, though "A" would let it through.
    for (const CategoryConfig& rule : output.sortedCategories) {
        if (Covers(rule.category, *scope))
            return Enum::HasFlag(rule.logTypeFilter, severity) && priority >= rule.minimumPriority;
    }
    // No rule covers the caller, so the severity filter alone has decided.
    return true;
}

}  // namespace Helvanta::FilteredLogger
