/*
 * Keeps a change count and an alarm per picture number in two vectors that grow on demand; a
 * picture never noted counts 0.
 */
#include "engine/scene/PictureChanges.h"

#include <vector>

#include "engine/scene/Alarm.h"

namespace {

std::vector<std::uint64_t> counts;
std::vector<Alarm> alarms;

}  // namespace

std::uint64_t PictureChanges::Of(unsigned picture) { return picture < counts.size() ? counts[picture] : 0; }

void PictureChanges::Note(unsigned picture) {
    if (picture >= counts.size()) counts.resize(picture + 1);
    ++counts[picture];
    if (picture < alarms.size() && alarms[picture].Waited()) alarms[picture].Ring();
}

// Alarms grow apart from the counts, so a picture can have one without the other.
void PictureChanges::WakeOnChange(unsigned picture, Component& sleeper) {
    if (picture >= alarms.size()) alarms.resize(picture + 1);
    alarms[picture].Wait(sleeper);
}
