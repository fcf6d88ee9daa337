/*
 * Places members one after another along one axis and aligns or stretches them across the other.
 * Along the line it works in two passes: the first takes starting sizes and sums up what is left,
 * the second shares out the surplus or the shortage and puts each member. GapAfter decides on
 * spacing for both measuring and arranging, so the two agree.
 */
#include "engine/ui/layout/LinearLayout.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"

DESCRIBE(LinearLayout) { type.Base<LayoutGroup>(); }
DESCRIBE(RowLayout) { type.Base<LinearLayout>(); }
DESCRIBE(ColumnLayout) { type.Base<LinearLayout>(); }

float LinearLayout::GapAfter(const RectTransform& member, float size) const {
    return size > 0 || member.Grow() > 0 ? Spacing() : 0;
}

float LinearLayout::Measure(int axis) {
    float size = 0;
    for (RectTransform* member : Members()) {
        const float wish = member->Wish(axis);
        size = axis == _axis ? size + wish + GapAfter(*member, wish) : std::max(size, wish);
    }
    // Each gap was added after its member, so the last one comes off: sizes 50, 0 and 30 with
    // spacing 10 give 60 + 0 + 40 - 10 = 90. With nothing added there is no gap to remove.
    if (axis == _axis && size != 0) size -= Spacing();
    return size + Padding().Sum()[axis];
}

void LinearLayout::Arrange(int axis) { axis == _axis ? ArrangeAlong() : ArrangeAcross(); }

void LinearLayout::ArrangeAlong() {
    const auto& members = Members();
    // One spacing extra pays for the gap counted after the last member.
    float spare = InnerSize(_axis) + Spacing();
    float growth = 0;
    float yielding = 0;
    _sizes.clear();
    for (RectTransform* member : members) {
        // Growing from nothing makes equal shares equally large, whatever they hold.
        const bool sized = member->IsSized(_axis);
        const float size = _sizes.emplace_back(member->Grow() > 0 && !sized ? 0 : member->Wish(_axis));
        spare -= size + GapAfter(*member, size);
        growth += member->Grow();
        if (!sized) yielding += size;
    }

    // With 130 spare and members growing by 1 and 3, a share is 32.5 and they gain 32.5 and 97.5.
    const float perShare = spare > 0 && growth > 0 ? spare / growth : 0;
    // If 30 is short and the unsized members hold 60 and 30, each gives up a third and they end at
    // 40 and 20. The cap of 1 stops sizes at zero; a line of given sizes can still overflow.
    const float shrink = spare < 0 && yielding > 0 ? std::min(-spare / yielding, 1.0f) : 0;
    // Growing members use up the spare room, so alignment matters only when none grows.
    float offset = Lead(_axis, std::max(spare - perShare * growth, 0.0f));
    for (std::size_t i = 0; i < members.size(); ++i) {
        RectTransform& member = *members[i];
        const float size = _sizes[i] * (member.IsSized(_axis) ? 1 : 1 - shrink) + perShare * member.Grow();
        Put(member, _axis, offset, size);
        // Uses the starting size, not the final one, so the gaps are those the first pass
        // subtracted.
        offset += size + GapAfter(member, _sizes[i]);
    }
}

void LinearLayout::ArrangeAcross() {
    const int axis = 1 - _axis;
    const float room = InnerSize(axis);
    for (RectTransform* member : Members()) {
        // A stretched member fills the room and so gets no lead; a given size larger than the room
        // makes the lead negative or zero.
        const float size = member->IsSized(axis) ? member->Wish(axis) : room;
        Put(*member, axis, Lead(axis, room - size), size);
    }
}
