// The custom controls the shell's windows are built from.
#pragma once

#include "controls/BitButton.h"
#include "controls/XPButton.h"
#include "controls/ComBoxBtn.h"
#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/Show_Link.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/EnTabCtrl.h"
#include "controls/FontStatic.h"
#include "controls/TransparentStatic.h"
#include "controls/HyLink.h"
