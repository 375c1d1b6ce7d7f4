// The test fixture of the dialogs that only the view's openers reach: the real view
// inside its frame, connected to the simulator over loopback, and a driver thread that
// finds the modal dialogs and works them with real input while the view runs their loops.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DisplayDlg.h"
#include "model/Conversions.h"
#include "tests/app/ModalViewFixture.h"
#include "tests/app/ViewDriver.h"

namespace legacy_test {

using namespace view_driver;

class LegacyViewTest : public ModalViewFixture {
protected:
  LegacyViewTest() : ModalViewFixture("TK57EditorLegacyTest") {}
};

}  // namespace legacy_test
