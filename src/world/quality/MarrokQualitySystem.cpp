/*
 * Puts a wait in front of the quality test: with no level saved, it lets frames pass until the
 * slow views under the company object are initialized. Without that object the test starts at
 * once.
 */
#include "world/quality/MarrokQualitySystem.h"

#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/reflection/Describe.h"
#include "framework/systems/Systems.h"
#include "world/quality/GameQualitySettings.h"

DESCRIBE(MarrokQualitySystem) { type.Base<QualitySystem>(); }

Task<> MarrokQualitySystem::TryTestQuality() {
    if (QualitySettings()->IsQualityLevelSaved()) co_return;
    if (const Ref<SceneObject> company = Systems::Get<AssemblySiteSystem>()->AssemblyCompanyParent()) {
        const auto views = company->GetComponentsInChildren<ISlowStartingView>();
        // A view that is gone counts as ready, or the wait would never end.
        const auto isReady = [](const Ref<ISlowStartingView>& view) { return !view || view->Initialized(); };
        while (!std::ranges::all_of(views, isReady)) co_await NextFrame();
    }
    co_await TestQuality();
}
