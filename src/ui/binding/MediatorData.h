#pragma once

#include "engine/core/Object.h"

// The base of what a window or world view is given to show. It is shared between the request and the mediator.
class MediatorData : public Object {};
