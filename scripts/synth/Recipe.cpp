/*
 * Reads instruments and recipes from JSON and turns their patterns into timed notes. Every object
 * goes through a reader that remembers which fields were asked for, so a misspelt or useless field
 * is an error instead of being ignored. The check must therefore come after the last read of an
 * object. Errors are thrown deep inside and get the file and entry put in front on their way out.
 */
#include "Recipe.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "Pattern.h"

namespace {
using Json = nlohmann::json;

// Reads the fields of one JSON object, and objects to those that nobody asked
// for.
class Fields {
public:
    // Only a reference is kept, so the JSON must outlive this reader.
    explicit Fields(const Json& object) : _object(object) {
        if (!object.is_object()) throw std::runtime_error("expected an object");
    }

    template <class T>
    T Get(const std::string& name, T fallback) {
        // Noted before the lookup, so a field counts as known even if it is absent and the
        // fallback is used.
        _known.insert(name);
        try {
            return _object.value(name, fallback);
        } catch (const Json::exception&) {
            throw std::runtime_error("field \"" + name + "\" has the wrong type");
        }
    }

    template <class T>
    T Choice(const std::string& name, const std::map<std::string, T>& choices, T fallback) {
        const std::string word = Get<std::string>(name, "");
        // An absent field and an empty word both mean the fallback.
        if (word.empty()) return fallback;
        if (!choices.contains(word)) throw std::runtime_error("unknown " + name + " \"" + word + "\"");
        return choices.at(word);
    }

    // Call this last: a field that is read only afterwards would be reported as unknown.
    void Finish() const {
        for (const auto& item : _object.items())
            if (!_known.contains(item.key())) throw std::runtime_error("unknown field \"" + item.key() + "\"");
    }

private:
    const Json& _object;
    std::set<std::string> _known;
};

// The instrument passed in supplies the fallbacks, so a layer can name an instrument and override
// single fields of it.
Instrument ReadInstrument(Fields& fields, Instrument instrument) {
    using I = Instrument;
    // clang-format off
    static const std::pair<const char*, double I::*> numbers[] = {
        {"voices", &I::voices}, {"detune", &I::detune}, {"transpose", &I::transpose},
        {"attack", &I::attack}, {"decay", &I::decay}, {"sustain", &I::sustain}, {"release", &I::release}, {"gate", &I::gate},
        {"bend", &I::bend}, {"bendTime", &I::bendTime}, {"slide", &I::slide},
        {"fmRatio", &I::fmRatio}, {"fmDepth", &I::fmDepth}, {"fmDecay", &I::fmDecay},
        {"vibrato", &I::vibrato}, {"vibratoRate", &I::vibratoRate}, {"tremolo", &I::tremolo}, {"tremoloRate", &I::tremoloRate},
        {"cutoff", &I::cutoff}, {"resonance", &I::resonance}, {"sweep", &I::sweep}, {"sweepTime", &I::sweepTime},
        {"cutoffSlide", &I::cutoffSlide}, {"drive", &I::drive},
        {"gain", &I::gain}, {"pan", &I::pan}, {"reverb", &I::reverb}, {"echo", &I::echo}, {"duck", &I::duck}};
    static const std::map<std::string, Wave> waves = {
        {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw}, {"square", Wave::Square}, {"noise", Wave::Noise}};
    static const std::map<std::string, Filter> filters = {
        {"none", Filter::None}, {"lowpass", Filter::LowPass}, {"highpass", Filter::HighPass}, {"bandpass", Filter::BandPass}};
    // clang-format on

    for (const auto& [name, member] : numbers) instrument.*member = fields.Get(name, instrument.*member);
    instrument.wave = fields.Choice("wave", waves, instrument.wave);
    instrument.filter = fields.Choice("filter", filters, instrument.filter);
    return instrument;
}

// What the layers of a sound share.
struct Timing {
    // Seconds per step.
    double step;
    // In steps, not seconds.
    double swing;
    // The length of a section, which each of its patterns must divide evenly.
    int sectionSteps;
    // Seconds, or 0 for a sound that does not loop.
    double loop;
};

// A song's layer names one pattern, or "." for silence, for each section.
std::vector<Note> ReadArrangement(Fields& fields, const std::string& order, const Timing& timing) {
    const auto patterns = fields.Get<std::map<std::string, std::string>>("patterns", {});
    std::vector<Note> notes;
    for (size_t section = 0; section < order.size(); ++section) {
        // Each character of the order is one section, so pattern names have a single character.
        // "AB.A" plays A, B, a silent section and A again.
        const std::string name(1, order[section]);
        if (name == ".") continue;
        if (!patterns.contains(name)) throw std::runtime_error("unknown pattern \"" + name + "\"");
        // At 120 beats per minute a step is 0.125 s and a section of 64 steps is 8 s, so section 2
        // starts at 16 s.
        const double start = static_cast<double>(section) * timing.sectionSteps * timing.step;
        Pattern::Parse(patterns.at(name)).Place(notes, start, timing.step, timing.sectionSteps, timing.swing);
    }
    return notes;
}

std::vector<Note> ReadNotes(Fields& fields, const Timing& timing) {
    // With an order, the fields below are never asked for, and a layer that has both is rejected
    // by Finish.
    if (const auto order = fields.Get<std::string>("order", ""); !order.empty())
        return ReadArrangement(fields, order, timing);

    const Pattern pattern = Pattern::Parse(fields.Get<std::string>("notes", "x"));
    const double start = fields.Get("at", 0.0);
    const double step = fields.Get("step", timing.step);
    std::vector<Note> notes;
    // "over" is known only to scattered layers and "repeat" only to the others, so the wrong one
    // of the two is an error.
    if (const int count = fields.Get("scatter", 0); count > 0)
        pattern.Scatter(notes, start, step, fields.Get("over", timing.loop), count);
    else
        pattern.Place(notes, start, step, pattern.steps * fields.Get("repeat", 1), timing.swing);
    return notes;
}

Layer ReadLayer(const Json& json, const Instruments& instruments, const Timing& timing) {
    Fields fields(json);
    // Instrument and note fields sit side by side in one object, so both readers share one Fields
    // and Finish waits for both.
    Layer layer{ReadInstrument(fields, fields.Choice("instrument", instruments, {})), ReadNotes(fields, timing)};
    fields.Finish();
    return layer;
}

Recipe ReadRecipe(const std::string& name, const Json& json, const Instruments& instruments) {
    Fields fields(json);
    // The value is dropped. Asking for it is what makes Finish accept the field.
    fields.Get("play",
               Json::object());  // How the game plays the sound is the game's business.

    Recipe recipe;
    recipe.name = name;
    recipe.beat = 60 / fields.Get("bpm", 240.0);
    recipe.peakDecibels = fields.Get("peak", recipe.peakDecibels);
    recipe.squeeze = fields.Get("squeeze", recipe.squeeze);
    recipe.stereo = fields.Get("stereo", recipe.stereo);
    if (recipe.peakDecibels > -1) throw std::runtime_error("a peak above -1 dB would clip once resampled");

    // Four steps make a beat and 16 a bar, so the default section has 64 steps.
    Timing timing{recipe.beat / 4, fields.Get("swing", 0.0), 16 * fields.Get("barsPerSection", 4), 0};
    // An explicit loop wins over the length of the sections, and with neither it is 0. This must
    // be set before the layers are read, as scattered notes spread over it by default.
    timing.loop = recipe.loop = fields.Get("loop", fields.Get("sections", 0) * timing.sectionSteps * timing.step);
    for (const Json& layer : fields.Get("layers", Json::array()))
        recipe.layers.push_back(ReadLayer(layer, instruments, timing));
    fields.Finish();
    return recipe;
}

template <class Read>
void ForEachEntry(const std::filesystem::path& file, Read read) {
    // Kept outside the try block and updated for each entry, so that the handler can tell how far
    // the reading got. Until the first entry it names only the file.
    std::string where = file.string();
    try {
        std::ifstream stream(file);
        // The last two arguments make syntax errors throw and allow comments in the file. A file
        // that cannot be opened fails here too, as empty input.
        const Json entries = Json::parse(stream, nullptr, true, true);
        for (const auto& entry : entries.items()) {
            where = file.string() + ": " + entry.key();
            read(entry.key(), entry.value());
        }
    } catch (const std::exception& error) {
        throw std::runtime_error(where + ": " + error.what());
    }
}
}  // namespace

Instruments ReadInstruments(const std::filesystem::path& file) {
    Instruments instruments;
    ForEachEntry(file, [&](const std::string& name, const Json& json) {
        Fields fields(json);
        // Starts from the defaults in Instrument, so an entry lists only what differs.
        instruments[name] = ReadInstrument(fields, {});
        fields.Finish();
    });
    return instruments;
}

std::vector<Recipe> ReadRecipes(const std::filesystem::path& file, const Instruments& instruments) {
    std::vector<Recipe> recipes;
    ForEachEntry(file, [&](const std::string& name, const Json& json) {
        recipes.push_back(ReadRecipe(name, json, instruments));
    });
    return recipes;
}
