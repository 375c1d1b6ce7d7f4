// An independent maker of PC preset files for the tests, written from the file format
// alone: its own JSON printer in the layout of the formatted printer the program uses,
// its own lock and position scrambling. It knows nothing of the program's reader/writer.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace presetgen {

// One JSON value as the files use them.
struct Node {
  enum Kind { OBJECT, ARRAY, NUMBER, STRING, FALSE_VALUE } kind = OBJECT;
  long long nNumber = 0;
  std::string text;  // file bytes (GBK)
  std::vector<std::pair<std::string, Node>> members;
  std::vector<Node> items;

  static Node Number(long long n);
  static Node String(const std::string &s);
  static Node False();
  static Node Array(const std::vector<Node> &items);
  static Node Bytes(const uint8_t *p, int n);
  Node &Add(const std::string &key, const Node &value);
};

std::string Print(const Node &node);
void Scramble(std::vector<uint8_t> &bytes);  // byte k XOR (k mod 256)

struct FileRecipe {
  bool bComplete = false;
  bool bLocked = false;
  std::string strPassword = "123456";       // its first six bytes go into the record
  std::vector<std::pair<std::string, std::string>> maker, client;  // key, GBK text
  std::vector<std::pair<std::string, Node>> info;                  // the 19 data_info members
  std::string strFileType;                  // empty: "single" or "complete"
  std::vector<uint8_t> current;             // 5000 bytes, plain
  std::vector<std::vector<uint8_t>> presets;  // 6 x 5000 bytes
  std::vector<uint8_t> system;              // 148 bytes
  int nGroups = 7;                          // groups of a complete file
  int nOutputArrays = 12;                   // output arrays per group
  int nOutputLength = 296;                  // entries per output array
  int nMusicArrays = 4;                     // music arrays per group
  int nMusicLength = 112;                   // entries per music array
  int nDelayFieldLength = 50;               // entries of "sound_delay_field"
  std::set<std::string> omit;               // member keys left out wherever they occur
};

// A recipe filled with neutral header values and varied, recognisable data.
FileRecipe SampleRecipe(bool bComplete, bool bLocked);
// The JSON text (unscrambled) and the file bytes.
std::string MakeText(const FileRecipe &recipe);
std::vector<uint8_t> MakeFile(const FileRecipe &recipe);

}  // namespace presetgen
