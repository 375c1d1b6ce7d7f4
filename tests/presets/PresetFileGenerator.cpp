/*
 * Builds a PC preset file from a recipe in three steps: a tree of Node values, its JSON text, then
 * the scrambled bytes. MakeFile runs the chain through MakeText, which assembles the header,
 * system and group nodes and hands the root to Print. Nearly every member passes through AddKept,
 * so a test can leave out a key without touching the rest. Lengths, counts and the type text come
 * straight from the recipe, which lets a test make malformed files as well. SampleRecipe supplies
 * the usual starting point for a test to alter.
 */
#include "tests/presets/PresetFileGenerator.h"

#include <cstdio>

namespace presetgen {

Node Node::Number(long long n) {
  Node v;
  v.kind = NUMBER;
  v.nNumber = n;
  return v;
}
Node Node::String(const std::string &s) {
  Node v;
  v.kind = STRING;
  v.text = s;
  return v;
}
Node Node::False() {
  Node v;
  v.kind = FALSE_VALUE;
  return v;
}
Node Node::Array(const std::vector<Node> &items) {
  Node v;
  v.kind = ARRAY;
  v.items = items;
  return v;
}
// Entries are unsigned, so a byte of 0xC5 is printed as 197, never as a negative number.
Node Node::Bytes(const uint8_t *p, int n) {
  std::vector<Node> items;
  for (int i = 0; i < n; ++i)
    items.push_back(Number(p[i]));
  return Array(items);
}
// The value is copied, so a child must be complete before it is added. Members keep the order of
// the calls, and a repeated key is stored twice.
Node &Node::Add(const std::string &key, const Node &value) {
  members.emplace_back(key, value);
  return *this;
}

namespace {

// Works on single bytes, not characters. GBK bytes from 0x80 up pass unchanged, but a trail byte
// of 0x5C is doubled like any backslash.
std::string Quote(const std::string &s) {
  std::string out = "\"";
  // The unsigned type matters: as signed char, GBK bytes would be negative and fall into the
  // control-character branch below.
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char sz[8];
          snprintf(sz, sizeof(sz), "\\u%04x", c);
          out += sz;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// Objects put each member on its own line, indented by tabs one deeper than the object;
// arrays stay on one line with ", " between entries.
void PrintTo(const Node &n, int depth, std::string &out) {
  switch (n.kind) {
    case Node::NUMBER: out += std::to_string(n.nNumber); break;
    case Node::STRING: out += Quote(n.text); break;
    case Node::FALSE_VALUE: out += "false"; break;
    case Node::ARRAY:
      out += "[";
      for (size_t i = 0; i < n.items.size(); ++i) {
        if (i) out += ", ";
        // An array counts as a level although it adds no line. In a complete file the data array
        // is at depth 1 and a group at depth 2, so the group's members get three tabs and its
        // closing brace two.
        PrintTo(n.items[i], depth + 1, out);
      }
      out += "]";
      break;
    case Node::OBJECT:
      out += "{\n";
      for (size_t i = 0; i < n.members.size(); ++i) {
        out += std::string(depth + 1, '\t') + Quote(n.members[i].first) + ":\t";
        PrintTo(n.members[i].second, depth + 1, out);
        if (i + 1 < n.members.size()) out += ",";
        out += "\n";
      }
      out += std::string(depth, '\t') + "}";
      break;
  }
}

// Byte offsets in the 5000-byte image: four music blocks end at 296 + 4 * 288 = 1448, where the
// outputs begin, and twelve outputs end at 1448 + 12 * 296 = 5000. The lock record at 1736 is the
// last 8 bytes of the first output.
const int kOut0 = 1448, kOutSize = 296, kMusic0 = 296, kMusicSize = 288, kLock = 1736;

// The key is matched at whatever level it occurs: omitting "company_tel" drops it from both
// company objects, and "group_name" from each group.
void AddKept(Node &obj, const FileRecipe &recipe, const std::string &key, const Node &value) {
  if (!recipe.omit.count(key)) obj.Add(key, value);
}

Node Group(const FileRecipe &recipe, const std::vector<uint8_t> &image, bool bCurrent) {
  // The lock is applied to a copy, so the recipe's image stays plain and can be reused.
  std::vector<uint8_t> img = image;
  if (bCurrent) {
    img[kLock] = recipe.bLocked ? '!' : ' ';
    if (recipe.bLocked) {
      // The password goes in before the XOR, so it is scrambled along with the outputs. One
      // shorter than six bytes is padded with zeros.
      for (int i = 0; i < 6; ++i)
        img[kLock + 2 + i] = i < (int)recipe.strPassword.size() ? recipe.strPassword[i] : 0;
      // Only the outputs are scrambled; name and music stay plain. The mark at 1736 and the byte
      // after it are skipped, so the mark can be read before unlocking.
      for (int i = kOut0; i < 5000; ++i)
        if (i != kLock && i != kLock + 1) img[i] ^= 0xC5;
    }
  }
  Node g;
  AddKept(g, recipe, "group_name", Node::Bytes(img.data(), 16));
  // Blocks are 288 bytes apart whatever length is written, so with 112 entries the remaining 176
  // bytes of each block never reach the file.
  std::vector<Node> music;
  for (int i = 0; i < recipe.nMusicArrays; ++i)
    music.push_back(Node::Bytes(img.data() + kMusic0 + kMusicSize * i, recipe.nMusicLength));
  Node musicObj;
  AddKept(musicObj, recipe, "music", Node::Array(music));
  AddKept(g, recipe, "music", musicObj);
  std::vector<Node> out;
  for (int i = 0; i < recipe.nOutputArrays; ++i)
    out.push_back(Node::Bytes(img.data() + kOut0 + kOutSize * i, recipe.nOutputLength));
  Node outObj;
  AddKept(outObj, recipe, "output", Node::Array(out));
  AddKept(g, recipe, "output", outObj);
  return g;
}

Node System(const FileRecipe &recipe) {
  // Three members are written as zeros whatever the recipe's system bytes hold.
  static const uint8_t kZero[16] = {};
  const uint8_t *s = recipe.system.data();
  Node n;
  AddKept(n, recipe, "cur_password_data", Node::Bytes(s + 130, 8));
  AddKept(n, recipe, "eff_group_name", Node::Bytes(kZero, 16));
  AddKept(n, recipe, "out_led", Node::Bytes(kZero, 16));
  AddKept(n, recipe, "pc_source_set", Node::Bytes(s + 98, 8));
  AddKept(n, recipe, "sound_delay_field", Node::Bytes(s, recipe.nDelayFieldLength));
  AddKept(n, recipe, "system_data", Node::Bytes(s + 106, 8));
  AddKept(n, recipe, "system_group_name", Node::Bytes(kZero, 16));
  AddKept(n, recipe, "system_spk_type", Node::Bytes(s + 114, 16));
  return n;
}

Node Company(const FileRecipe &recipe, const std::vector<std::pair<std::string, std::string>> &values) {
  Node n;
  for (const auto &kv : values)
    AddKept(n, recipe, kv.first, Node::String(kv.second));
  return n;
}

}  // namespace

std::string Print(const Node &node) {
  std::string out;
  PrintTo(node, 0, out);
  return out;
}

void Scramble(std::vector<uint8_t> &bytes) {
  for (size_t k = 0; k < bytes.size(); ++k)
    bytes[k] ^= static_cast<uint8_t>(k % 256);
}

std::string MakeText(const FileRecipe &recipe) {
  Node root;
  AddKept(root, recipe, "zeb", Company(recipe, recipe.maker));
  AddKept(root, recipe, "client", Company(recipe, recipe.client));
  Node info;
  for (const auto &kv : recipe.info)
    AddKept(info, recipe, kv.first, kv.second);
  AddKept(root, recipe, "data_info", info);
  // A given type changes only this text. The layout below still follows bComplete, so the two can
  // be made to disagree.
  const std::string type = !recipe.strFileType.empty() ? recipe.strFileType : recipe.bComplete ? "complete" : "single";
  if (!recipe.bComplete) {
    // A single file nests the system object inside its one group; a complete file puts it beside
    // the array of groups.
    Node data = Group(recipe, recipe.current, true);
    AddKept(data, recipe, "system", System(recipe));
    AddKept(root, recipe, "data", data);
    AddKept(root, recipe, "fileType", Node::String(type));
  } else {
    AddKept(root, recipe, "fileType", Node::String(type));
    AddKept(root, recipe, "system", System(recipe));
    std::vector<Node> groups;
    // Group 0 is the current data and the only one that can be locked. Groups 1 to 6 take presets
    // 0 to 5; a higher count starts over, group 7 being preset 0 again.
    for (int g = 0; g < recipe.nGroups; ++g)
      groups.push_back(Group(recipe, g == 0 ? recipe.current : recipe.presets[(g - 1) % 6], g == 0));
    AddKept(root, recipe, "data", Node::Array(groups));
  }
  return Print(root);
}

std::vector<uint8_t> MakeFile(const FileRecipe &recipe) {
  const std::string text = MakeText(recipe);
  std::vector<uint8_t> bytes(text.begin(), text.end());
  // XOR undoes itself, so a second Scramble turns file bytes back into text.
  Scramble(bytes);
  return bytes;
}

FileRecipe SampleRecipe(bool bComplete, bool bLocked) {
  FileRecipe s;
  s.bComplete = bComplete;
  s.bLocked = bLocked;
  s.strPassword = "a1 b2 ";  // blanks are part of a password
  const char *keys[] = {"company_brand", "company_briefing_en", "company_briefing_zh", "company_contacts",
                        "company_name",  "company_qq",          "company_tel",         "company_web",
                        "company_weixin"};
  for (int i = 0; i < 9; ++i) {
    // The quotes and the backslash make each maker text exercise the escaping.
    s.maker.emplace_back(keys[i], "maker " + std::to_string(i) + " \"q\"\\");
    s.client.emplace_back(keys[i], i == 0 ? "20" : "client " + std::to_string(i));
  }
  // These values do not depend on bLocked: a locked sample still says false for
  // data_encryption_bool.
  s.info = {{"data_android_version", Node::String("a9")},
            {"data_car_brand", Node::String("2016-02-30")},
            {"data_car_type", Node::String("van")},
            {"data_eff_briefing", Node::String("\xC4\xBE\xBC\xAA\xCB\xFB")},  // GBK for 木吉他
            {"data_encryption_bool", Node::False()},
            {"data_encryption_byte", Node::Number(3)},
            {"data_group_name", Node::String("Share")},
            {"data_group_num", Node::Number(2)},
            {"data_head_data", Node::Number(94)},
            {"data_ios_version", Node::String("i9")},
            {"data_json_version", Node::String("ZEB-JSON_V1.00")},
            {"data_machine_type", Node::String("TK57")},
            {"data_mcu_version", Node::String("m1")},
            {"data_pc_version", Node::String("p1")},
            {"data_upload_time", Node::String("2024-03-07 09:05:03")},
            {"data_user_info", Node::String("tab\there")},
            {"data_user_mailbox", Node::String("")},
            {"data_user_name", Node::String("Somebody")},
            {"data_user_tel", Node::String("555")}};
  s.current.resize(5000);
  // Neighbouring output blocks differ by 296 * 7 mod 256 = 24 in each byte, so a swapped block
  // shows.
  for (int i = 0; i < 5000; ++i)
    s.current[i] = static_cast<uint8_t>((i * 7 + 3) & 0xFF);
  const char name[] = "FILE PRESET";
  for (int i = 0; i < 16; ++i)
    s.current[i] = i < (int)sizeof(name) - 1 ? name[i] : 0;
  // Has to follow the fill, which leaves 130 here. Group neither changes nor scrambles this byte.
  s.current[kLock + 1] = 1;
  s.presets.assign(6, std::vector<uint8_t>(5000));
  // The 40 * p term sets the presets apart: their first bytes are 1, 41, 81, 121, 161 and 201.
  for (int p = 0; p < 6; ++p)
    for (int i = 0; i < 5000; ++i)
      s.presets[p][i] = static_cast<uint8_t>((i * 13 + 40 * p + 1) & 0xFF);
  s.system.resize(148);
  // Runs from 200 down to 53 without a repeat, so a field read from a wrong offset shows.
  for (int i = 0; i < 148; ++i)
    s.system[i] = static_cast<uint8_t>(200 - i);
  return s;
}

}  // namespace presetgen
