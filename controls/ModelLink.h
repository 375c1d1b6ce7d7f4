// What the controls read of the data model: the language flag, the preset-slot
// dialog flag and the frequency grid.
#pragma once
#include "model/Conversions.h"
#include "model/Globals.h"
