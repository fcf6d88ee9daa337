/*
 * Makes the time requests and span sources known to the type registry, and adds the date service
 * to the current service catalog.
 */
#include "sdk/time/TimeTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/time/HttpsTimeRequest.h"
#include "sdk/time/NtpServerTimeRequest.h"
#include "sdk/time/ServerDateTimeService.h"
#include "sdk/time/SpanSource.h"
#include "sdk/time/TimeRequest.h"

using namespace Helvanta;
using namespace Helvanta::ServerTime;

void RegisterServerTimeTypes(TypeRegistry& types) {
    // Requests are created by class name, so each kind has to be registered here.
    types.Add<SystemClockTimeRequest>();
    types.Add<NtpServerTimeRequest>();
    types.Add<HttpClientTimeRequest>();
    types.Add<EngineWebRequestTimeRequest>();
    types.Add<EngineTimeSpanSource>();
    types.Add<TickCount>();
    // The entry names IUpdateHostService as a service this one requires.
    ServiceCatalog::Current().AddService<ServerDateTimeService>({.required = ServicesOf<IUpdateHostService>()});
}
