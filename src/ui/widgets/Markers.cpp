/*
 * Describes four marker components for reflection: two expose the image or text they mark, and two
 * have no fields to expose.
 */
#include "ui/widgets/Markers.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

DESCRIBE(CoinSpriteMarker) { type.Base<Component>().Field("image", &CoinSpriteMarker::image); }

DESCRIBE(TextMeshCoinsSpriteMarker) { type.Base<Component>().Field("textMesh", &TextMeshCoinsSpriteMarker::textMesh); }

DESCRIBE(RaycastTargetMarker) { type.Base<Component>(); }

DESCRIBE(AutoSizeFontMarker) { type.Base<Component>(); }
