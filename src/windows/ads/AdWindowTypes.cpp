#include "windows/ads/AdWindowTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "ui/binding/MediationBinder.h"
#include "windows/ads/PlaceholderAdWindow.h"
#include "windows/ads/PlaceholderAdWindowMediator.h"

void RegisterAdWindowTypes(TypeRegistry& types) { types.Add<PlaceholderAdWindow>(); }

void BindAdWindows(MediationBinder& binder) {
    binder.BindView<PlaceholderAdWindow>().ToMediator<PlaceholderAdWindowMediator>();
}
