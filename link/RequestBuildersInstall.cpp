// Hands the request builders to the data model when the program starts. This file is
// compiled into every program that links the link library (link/CMakeLists.txt), not
// kept in the library, where nothing would pull it in.
#include "link/RequestBuilders.h"
#include "model/ModelRequests.h"

namespace {

struct CInstallRequestBuilders {
  CInstallRequestBuilders() { SetModelRequestBuilders({&BuildItemRequest, &BuildBlockRequest, &BuildSystemRequest}); }
};

const CInstallRequestBuilders s_Install;

}  // namespace
