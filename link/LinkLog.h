// Receives one line per frame the engine dropped (bad checksum or end byte, an oversized
// length, fields outside the image, a reply with no request to answer). May be absent.
#pragma once

class CLinkLog {
public:
  virtual ~CLinkLog() = default;
  virtual void LogLine(const char *pszLine) = 0;
};
