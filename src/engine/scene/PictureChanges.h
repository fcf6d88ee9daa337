#pragma once

#include <cstdint>

class Component;

// How often each canvas's picture has been marked (see SceneObject::Repaint), or the tree of what it shows has changed.
// What is worked out from the places, sizes and looks of what one picture shows holds for as long as its count stays
// the same, without reading any of it again.
namespace PictureChanges {

std::uint64_t Of(unsigned picture);
void Note(unsigned picture);
// Wakes a sleeping component (see Component::Sleep) at the picture's next change, once.
void WakeOnChange(unsigned picture, Component& sleeper);

}  // namespace PictureChanges
