#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "ui/localization/TextReplacements.h"

class Text;

// The replacements of one label. They start as the template's and accumulate until they are invalidated.
class LocalizedLabelReplacements {
    REFLECTED_RECORD(LocalizedLabelReplacements);

    struct Entry {
        REFLECTED_RECORD(Entry);
        std::string key, value;
    };

    const TextReplacements& GetReplacements() { return Working(); }
    void TrySetReplacements(const TextReplacements& additional) { Working().Merge(additional); }
    void Invalidate() { _replacements.reset(); }

    std::vector<Entry> defaultReplacements;

private:
    TextReplacements& Working();

    std::optional<TextReplacements> _replacements;
};

// Keeps a text showing the translation of a key, in whichever language is in use.
class LocalizedLabel : public Component {
    REFLECTED(LocalizedLabel);

    // The text on its own object, unless the template names another.
    Text& Label();

    void SetText(std::string_view key);
    void SetText(std::string_view key, const TextReplacements& replacements);
    // Keep the key.
    void SetText(const TextReplacements& replacements);
    void SetText(std::initializer_list<TextReplacements::Pair> replacements) {
        SetText(TextReplacements(replacements));
    }
    // Show a finished text. The first forgets the key; after the second, the key returns with the next refresh.
    void SetRawText(std::string_view text);
    void SetTextDirectly(std::string_view text);
    // A key is kept, so that the text follows a change of language; anything else is shown as it stands.
    void SetKeyOrText(std::string_view keyOrText);
    void SetColor(Color color);

    // Without a key it leaves the text as it is.
    void Refresh();

    // Whether it refreshes by itself whenever it wakes or is enabled.
    bool AutoAwake = true;
    std::string LocaString;
    std::string DefaultString;
    LocalizedLabelReplacements Replacements;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { _languageChanges.Dispose(); }
    void ShowKey();

    Ref<Text> _label;
    Subscription _languageChanges;
};
