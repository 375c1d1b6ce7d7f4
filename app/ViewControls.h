// The custom controls the shell's windows are built from. While a control is still
// being written elsewhere, a stand-in with the same name takes its place (standin/).
#pragma once

#if __has_include("controls/BitButton.h")
#include "controls/BitButton.h"
#else
#include "app/standin/BitButton.h"
#endif
#if __has_include("controls/XPButton.h")
#include "controls/XPButton.h"
#else
#include "app/standin/XPButton.h"
#endif
#if __has_include("controls/ComBoxBtn.h")
#include "controls/ComBoxBtn.h"
#else
#include "app/standin/ComBoxBtn.h"
#endif
#if __has_include("controls/BitmapSlider.h")
#include "controls/BitmapSlider.h"
#else
#include "app/standin/BitmapSlider.h"
#endif
#if __has_include("controls/NumEdit.h")
#include "controls/NumEdit.h"
#else
#include "app/standin/NumEdit.h"
#endif
#if __has_include("controls/NumSpin.h")
#include "controls/NumSpin.h"
#else
#include "app/standin/NumSpin.h"
#endif
#if __has_include("controls/Show_Link.h")
#include "controls/Show_Link.h"
#else
#include "app/standin/Show_Link.h"
#endif
#if __has_include("controls/GradientProgressCtrl.h")
#include "controls/GradientProgressCtrl.h"
#else
#include "app/standin/GradientProgressCtrl.h"
#endif
#if __has_include("controls/EnTabCtrl.h")
#include "controls/EnTabCtrl.h"
#else
#include "app/standin/EnTabCtrl.h"
#endif
#if __has_include("controls/FontStatic.h")
#include "controls/FontStatic.h"
#else
#include "app/standin/FontStatic.h"
#endif
#if __has_include("controls/TransparentStatic.h")
#include "controls/TransparentStatic.h"
#else
#include "app/standin/TransparentStatic.h"
#endif
#if __has_include("controls/HyLink.h")
#include "controls/HyLink.h"
#else
#include "app/standin/HyLink.h"
#endif
