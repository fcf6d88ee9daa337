#pragma once

#include "engine/core/rx/ReactiveProperty.h"
#include "framework/values/BigValue.h"

// An amount that tells its subscribers of every change, however small.
using ReactiveBigValue = ReactiveProperty<BigValue>;
