// Stand-in for the hyperlink static (see README.md).
#pragma once
#include "framework/win/Static.h"

class CHyLink : public CStatic {};
