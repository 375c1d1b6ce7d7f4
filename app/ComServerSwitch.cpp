/*
 * Finds a COM registration switch that ends the command line, ignoring case.
 */
#include "app/ComServerSwitch.h"

#include <cctype>
#include <cstring>

namespace {

bool EqualsNoCase(const char *a, const char *b) {
  for (; *a && *b; ++a, ++b) {
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
      return false;
  }
  return *a == *b;
}

}  // namespace

ComServerSwitch FindComServerSwitch(const char *pszCmdLine) {
  if (!pszCmdLine)
    return COMSWITCH_NONE;
  // For "my-app.exe /regserver" the '-' leaves "app.exe /regserver", which fails; the '/' then
  // leaves "regserver", which matches.
  for (const char *p = std::strpbrk(pszCmdLine, "-/"); p; p = std::strpbrk(p + 1, "-/")) {
    if (EqualsNoCase(p + 1, "UnregServer"))
      return COMSWITCH_UNREGSERVER;
    if (EqualsNoCase(p + 1, "RegServer"))
      return COMSWITCH_REGSERVER;
  }
  return COMSWITCH_NONE;
}
