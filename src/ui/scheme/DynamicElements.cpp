/*
 * Puts the values of a window container's scheme onto interface objects. ForceUpdate leads into
 * UpdateElement, where an element looks up its slot, finds the component to change and sets one
 * property; the first six report a missing value or component and leave the object as it was. The
 * active and particle elements switch a separate target instead, and the particle one also answers
 * quality changes while it is enabled. The two sprite choosers differ in how they pick a sprite,
 * but both hand it to the shared Show.
 */
#include "ui/scheme/DynamicElements.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Random.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "ui/window/UIWindowContainer.h"
#include "world/quality/GameQualitySettings.h"

DESCRIBE(DynamicImageColor) { type.Base<DynamicElement>(); }

// An absent slot and an absent Image take the same way out, so the message about a colour can also
// mean that the object has no Image to paint.
void DynamicImageColor::UpdateElement(const UIWindowContainer& container) {
    const auto target = Node().GetComponent<Image>();
    const auto value = container.GetColor(Id);
    if (!target || !value) return ReportMissing("Color", Id);
    target->SetColor(*value);
}

DESCRIBE(DynamicTMPColor) { type.Base<DynamicElement>(); }

void DynamicTMPColor::UpdateElement(const UIWindowContainer& container) {
    const auto target = Node().GetComponent<Text>();
    const auto value = container.GetColor(Id);
    if (!target || !value) return ReportMissing("Color", Id);
    target->SetColor(*value);
}

DESCRIBE(DynamicSprite) { type.Base<DynamicElement>(); }

void DynamicSprite::UpdateElement(const UIWindowContainer& container) {
    const auto target = Node().GetComponent<Image>();
    const auto value = container.GetSprite(Id);
    if (!target || !value) return ReportMissing("SpriteAsset", Id);
    target->SetSprite(*value);
}

DESCRIBE(DynamicTMPMaterial) { type.Base<DynamicElement>(); }

void DynamicTMPMaterial::UpdateElement(const UIWindowContainer& container) {
    const auto target = Node().GetComponent<Text>();
    const auto value = container.GetFontMaterial(Id);
    if (!target || !value) return ReportMissing("SpriteAsset", Id);
    target->SetFontMaterial(*value);
}

DESCRIBE(DynamicTMPSpriteAsset) { type.Base<DynamicElement>(); }

void DynamicTMPSpriteAsset::UpdateElement(const UIWindowContainer& container) {
    const auto target = Node().GetComponent<Text>();
    const auto value = container.GetTMPSpriteAsset(Id);
    if (!target || !value) return ReportMissing("SpriteAsset", Id);
    // Names one member of the text style, so that only the sprites are handed over and not a whole
    // style.
    target->ChangeStyle(&TextStyle::sprites, *value);
}

DESCRIBE(DynamicMaterial) { type.Base<DynamicElement>(); }

void DynamicMaterial::UpdateElement(const UIWindowContainer& container) {
    const auto target = Node().GetComponent<MeshRenderer>();
    const auto value = container.GetMaterial(Id);
    if (!target || !value) return ReportMissing("Material", Id);
    target->SetMaterial(*value);
}

DESCRIBE(DynamicActive) { type.Base<DynamicElement>().Field("target", &DynamicActive::_target); }

// Needs _target to be set in the template, since it is used without a test. The flag is a plain
// bool, so there is no missing value to report here.
void DynamicActive::UpdateElement(const UIWindowContainer& container) { _target->SetActive(container.GetActive(Id)); }

DESCRIBE(DynamicParticle) { type.Base<DynamicActive>(); }

void DynamicParticle::OnEnable() {
    // The subscription made here lasts until OnDisable. Its listener captures this object, so it
    // must be disposed of there.
    DynamicActive::OnEnable();
    _qualityChanges =
        EventsManager::AddListener<GameQualityChangedGameEvent>([this](const GameQualityChangedGameEvent& event) {
            // Quality decides only where the scheme asks for particles. With the flag off the
            // target is left alone, so raising the quality cannot show particles that the scheme
            // has switched off.
            if (_isEventUseParticles) _target->SetActive(event.NewQualityLevel.IsHighQuality);
        });
}

void DynamicParticle::OnDisable() {
    DynamicActive::OnDisable();
    _qualityChanges.Dispose();
}

void DynamicParticle::UpdateElement(const UIWindowContainer& container) {
    // Kept for the quality listener, which is given no container to ask.
    _isEventUseParticles = container.GetActive(Id);
    DynamicActive::UpdateElement(container);
}

DESCRIBE(DynamicSpriteChoice) {
    type.Base<DynamicElement>()
        .Field("useSpritePivot", &DynamicSpriteChoice::_useSpritePivot)
        .Field("useNativeSize", &DynamicSpriteChoice::_useNativeSize);
}

void DynamicSpriteChoice::Show(const Sprite& sprite) {
    const Ref<Image> image = Node().GetComponent<Image>();
    image->SetSprite(sprite);
    // Every sprite turns about its middle.
    if (_useSpritePivot) image->GetRectTransform().SetPivot({0.5f, 0.5f});
    // Uses the size of the sprite just set: a choice of 64 by 64 and then one of 128 by 96 each
    // give the rectangle their own size.
    if (_useNativeSize) image->GetRectTransform().SetSizeDelta(sprite.Size());
}

DESCRIBE(DynamicSpriteRandom) { type.Base<DynamicSpriteChoice>().Field("ids", &DynamicSpriteRandom::_ids); }

void DynamicSpriteRandom::UpdateElement(const UIWindowContainer& container) {
    if (_ids.empty()) return;
    // Draws anew at every update, so a repeated update may change the picture. The drawn id, not
    // Id, is what a missing sprite is reported under.
    const int id = Random::Pick(_ids);
    const std::optional<Sprite> sprite = container.GetSprite(id);
    if (!sprite) return ReportMissing("SpriteAsset", id);
    Show(*sprite);
}

DESCRIBE(DynamicSpriteSelect::Data) {
    type.Field("company", &Data::company).Field("sprite", &Data::sprite).Field("rotation", &Data::rotation);
}

DESCRIBE(DynamicSpriteSelect) { type.Base<DynamicSpriteChoice>().Field("data", &DynamicSpriteSelect::_data); }

// Without a current company, or without an entry for its name, the sprite and the rotation stay as
// they are. If a name is listed twice, the first entry counts.
void DynamicSpriteSelect::UpdateElement(const UIWindowContainer&) {
    const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
    if (!sites || !sites->CurrentAssemblyCompany()) return;
    const auto entry = std::ranges::find(_data, sites->CurrentAssemblyCompany()->Name(), &Data::company);
    if (entry == _data.end()) return;
    // Set even when the entry's rotation is zero, which clears the tilt that an earlier company's
    // entry may have left.
    Node().SetEulerAngles(entry->rotation);
    Show(entry->sprite);
}
