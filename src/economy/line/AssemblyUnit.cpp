/*
 * Links and unlinks units in the ring through plain neighbour pointers; the caller owns the unit
 * that an insertion returns.
 */
#include "economy/line/AssemblyUnit.h"

std::unique_ptr<AssemblyUnit> AssemblyUnit::CreateAndInsertHigher(float speed) {
    auto unit = CreateStart(speed);
    unit->_lower = this;
    unit->_higher = _higher;
    _higher->_lower = unit.get();
    _higher = unit.get();
    return unit;
}

void AssemblyUnit::Remove() {
    _lower->_higher = _higher;
    _higher->_lower = _lower;
    // Pointing back at itself lets a later Remove, such as the destructor's, run without touching
    // the old neighbours.
    _lower = _higher = this;
}
