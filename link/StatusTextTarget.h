// The status line of the firmware update dialog as the engine sees it (may be absent).
#pragma once

class CStatusTextTarget {
public:
  virtual ~CStatusTextTarget() = default;
  virtual void SetStatusText(const char *pszUtf8) = 0;
};
