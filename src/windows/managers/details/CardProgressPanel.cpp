/*
 * Switches between a progress view and a completed view by comparing the cards held with those
 * needed. Only the progress view has bars, and the ghost bar is placed from the values of the main
 * one, so SetValues has to come before SetGhostSliderValue.
 */
#include "windows/managers/details/CardProgressPanel.h"

#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/controls/Slider.h"
#include "ui/localization/LocalizedLabel.h"

DESCRIBE(CardProgressPanel) {
    type.Base<Component>()
        .Field("progressObject", &CardProgressPanel::_progressObject)
        .Field("progressSlider", &CardProgressPanel::_progressSlider)
        .Field("ghostProgressSlider", &CardProgressPanel::_ghostProgressSlider)
        .Field("progressRemainingLabel", &CardProgressPanel::_progressRemainingLabel)
        .Field("progressCollectedLabel", &CardProgressPanel::_progressCollectedLabel)
        .Field("completedObject", &CardProgressPanel::_completedObject)
        .Field("completedCollectedLabel", &CardProgressPanel::_completedCollectedLabel)
        .Field("cardSize", &CardProgressPanel::_cardSize)
        .Field("cardVOffset", &CardProgressPanel::_cardVOffset);
}

// With 4 of 10 cards the progress object shows and the text says 6 remain. With 10 of 10, or 12 of
// 10, the completed object takes its place.
void CardProgressPanel::SetValues(int currentValue, int maxValue, ManagerRarity rarity) {
    const bool complete = currentValue >= maxValue;
    _completedObject->SetActive(complete);
    _progressObject->SetActive(!complete);
    (complete ? _completedCollectedLabel : _progressCollectedLabel)
        ->SetText("manager_card_copies_promotion",
                  {{"CURR", std::to_string(currentValue)}, {"MAX", std::to_string(maxValue)}});
    // The bars keep their earlier values when complete. Below this line the remainder is at least
    // 1.
    if (complete) return;

    _progressSlider->SetMaxValue(static_cast<float>(maxValue));
    _progressSlider->SetValue(static_cast<float>(currentValue));
    // Drops the gain shown for an earlier manager. A caller with cards to add sets the ghost
    // afterwards.
    SetGhostSliderValue(0);
    // The sprite name ends in the rarity's enum name in lower case, so renaming an enum value also
    // changes which sprite is sought.
    const std::string card = fmt::format("<voffset={}><size={}%><sprite name=\"card_{}\"></voffset></size>",
                                         _cardVOffset, _cardSize, Strings::ToLower(Enum::Name(rarity)));
    _progressRemainingLabel->SetText("manager_card_remaining_copies",
                                     {{"REMAINING", std::to_string(maxValue - currentValue)}, {"CARD", card}});
}

// With the main bar at 4 of 10 and 3 added, the ghost stands at 7 of 10. The count starts from the
// main bar each time, so repeated calls do not add up.
void CardProgressPanel::SetGhostSliderValue(int added) {
    if (!_ghostProgressSlider) return;
    _ghostProgressSlider->SetMaxValue(_progressSlider->MaxValue());
    _ghostProgressSlider->SetValue(_progressSlider->Value() + static_cast<float>(added));
}
