/*
 * Keeps a Text showing the translation of LocaString with the label's replacements filled in.
 * Setters that take a key or replacements end in ShowKey, which asks Localize, while finished
 * texts go straight to the Text. Language changes reach the label only while it is enabled; with
 * AutoAwake it also refreshes on being enabled, and so catches up with a change it slept through.
 */
#include "ui/localization/LocalizedLabel.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"
#include "framework/events/EventsManager.h"
#include "ui/localization/Localize.h"

DESCRIBE(LocalizedLabelReplacements::Entry) { type.Field("key", &Entry::key).Field("value", &Entry::value); }

DESCRIBE(LocalizedLabelReplacements) {
    type.Field("defaultReplacements", &LocalizedLabelReplacements::defaultReplacements, Field::Children);
}

TextReplacements& LocalizedLabelReplacements::Working() {
    // The defaults are copied in on first use and again after Invalidate, so editing
    // defaultReplacements in between has no effect.
    if (!_replacements) {
        _replacements.emplace();
        for (const Entry& entry : defaultReplacements) (*_replacements)[entry.key] = entry.value;
    }
    return *_replacements;
}

DESCRIBE(LocalizedLabel) {
    type.Base<Component>()
        .Field("_label", &LocalizedLabel::_label)
        .Field("AutoAwake", &LocalizedLabel::AutoAwake)
        .Field("LocaString", &LocalizedLabel::LocaString)
        .Field("DefaultString", &LocalizedLabel::DefaultString)
        .Field("Replacements", &LocalizedLabel::Replacements);
}

Text& LocalizedLabel::Label() {
    // The object needs a Text of its own if the template names none.
    if (!_label) _label = GetComponent<Text>();
    return *_label;
}

void LocalizedLabel::SetText(std::string_view key) {
    LocaString = key;
    ShowKey();
}

void LocalizedLabel::SetText(std::string_view key, const TextReplacements& replacements) {
    // Merged before the key is shown, so the text is drawn once, with the new values.
    Replacements.TrySetReplacements(replacements);
    SetText(key);
}

void LocalizedLabel::SetText(const TextReplacements& replacements) {
    Replacements.TrySetReplacements(replacements);
    ShowKey();
}

void LocalizedLabel::SetRawText(std::string_view text) {
    SetTextDirectly(text);
    // Clearing comes last, so the argument may even be a view of LocaString itself.
    LocaString.clear();
}

void LocalizedLabel::SetTextDirectly(std::string_view text) { Label().SetText(text); }

void LocalizedLabel::SetKeyOrText(std::string_view keyOrText) {
    if (Localize::IsKey(keyOrText))
        SetText(keyOrText);
    else
        SetRawText(keyOrText);
}

void LocalizedLabel::SetColor(Color color) { Label().SetColor(color); }

void LocalizedLabel::Refresh() {
    if (!LocaString.empty()) ShowKey();
}

void LocalizedLabel::Awake() {
    if (AutoAwake) Refresh();
}

void LocalizedLabel::OnEnable() {
    if (AutoAwake) Refresh();
    _languageChanges = EventsManager::AddListener<LanguageChangedGameEvent>(this, &LocalizedLabel::Refresh);
}

// An empty key gives an empty text here, so SetText with one blanks the label, whereas Refresh
// leaves it alone.
void LocalizedLabel::ShowKey() { SetTextDirectly(Localize::Text(LocaString, Replacements.GetReplacements())); }
