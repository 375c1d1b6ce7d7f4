// The test's side of the stand-in share server (tests/cloud/share_standin.py): its orders
// port and what it logged. Present only when scripts/e2e-cloud.sh started it.
#pragma once
#include <map>
#include <string>
#include <vector>

struct StandInPart {
  std::string name, filename, type, value;
};

struct StandInRequest {
  std::string path;
  std::map<std::string, std::string> headers;
  std::string body;
  bool complete = false;
  std::map<std::string, std::string> form;
  std::vector<StandInPart> parts;
  std::string key;  // the key given to an upload
};

class CStandIn {
 public:
  static bool Enabled();
  // The next `times` requests of the path fail (0: all until Reset).
  static void Fault(const char *path, const char *kind, int times = 0);
  static void Refuse();
  static void Reset();
  static std::vector<StandInRequest> Requests();
  // The fields of every added sound, in order.
  static std::vector<std::map<std::string, std::string>> Sounds();
  // The stored file of a key; false when there is none.
  static bool File(const std::string &key, std::string *pBytes);
};
