/*
 * Keeps the quality tiers and the chosen level in one engine-wide object, which the static calls
 * reach through Loaded().
 */
#include "engine/render/RenderQuality.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/markup/Markup.h"

namespace {

constexpr float SmallestRenderScale = 0.1f;

}  // namespace

DESCRIBE(RenderQuality::Tier) {
    type.Field("resolution", &Tier::resolution)
        .Field("smoothEdges", &Tier::smoothEdges)
        .Field("shadows", &Tier::shadows)
        .Field("particles", &Tier::particles);
}
DESCRIBE(RenderQuality) {
    type.Field("level", &RenderQuality::_level).Field("tiers", &RenderQuality::_tiers, Field::Children);
}

const RenderQuality::Tier& RenderQuality::Current() { return Loaded()._tiers.at(Level()); }
int RenderQuality::Level() { return Loaded()._level; }
int RenderQuality::LevelCount() { return static_cast<int>(Loaded()._tiers.size()); }
const Event<int, int>& RenderQuality::LevelChanged() { return Loaded()._levelChanged; }

void RenderQuality::SetLevel(int level) {
    // With three tiers, 5 becomes 2 and -1 becomes 0.
    level = Math::Clamp(level, 0, LevelCount() - 1);
    // The level is stored before the event is raised, so a subscriber that asks Current() gets the
    // new tier.
    const int old = std::exchange(Loaded()._level, level);
    if (old != level) LevelChanged()(old, level);
}

float RenderQuality::RenderScale() { return Loaded()._renderScale; }
void RenderQuality::SetRenderScale(float scale) {
    // NaN fails the comparison and so ends at 0.1, as 0 does, while 1.5 becomes 1.
    Loaded()._renderScale = scale > SmallestRenderScale ? std::min(scale, 1.0f) : SmallestRenderScale;
}

RenderQuality& RenderQuality::Loaded() {
    auto& quality = Engine::Get<RenderQuality>();
    // Having no tiers marks the settings as unread, so the first call reads them.
    if (quality._tiers.empty()) ReadMarkup(StaticType(), &quality, LoadMarkup("render/quality"));
    return quality;
}
