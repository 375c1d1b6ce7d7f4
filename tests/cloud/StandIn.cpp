#include "tests/cloud/StandIn.h"

#include "presets/FormBody.h"
#include "presets/ShareServer.h"
#include "presets/win/HttpClient.h"

#include <cjson/cJSON.h>

#include <cstdlib>

namespace {

const unsigned short kOrdersPort = 9306;

// True only when the client reports RESULT_OK; on failure *pReply is left as it was. The reply is
// copied by its length while the client still exists, so zero bytes inside a stored file survive.
bool Post(const char *pszPath, const CString &body, std::string *pReply = nullptr) {
  CHttpClient client;
  client.SetServer(SHARE_SERVER_ADDRESS, pszPath, kOrdersPort);
  const char *pReply0 = nullptr;
  int nLength = 0;
  if (client.PostForm(body, body.GetLength(), &pReply0, &nLength, 1, 1) != CHttpClient::RESULT_OK)
    return false;
  if (pReply)
    pReply->assign(pReply0, static_cast<size_t>(nLength));
  return true;
}

// Decodes base64 rather than encoding it: it stops at the first '=' and skips characters outside
// the alphabet. Six bits enter per character and a byte leaves once eight are there: "TWE=" holds
// 19, 22, 4 and gives 'M' (1238 >> 4 = 77), then 'a'.
std::string Base64(const char *psz) {
  static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned acc = 0;
  int bits = 0;
  for (const char *p = psz ? psz : ""; *p && *p != '='; ++p) {
    const size_t v = kAlphabet.find(*p);
    if (v == std::string::npos)
      continue;
    acc = (acc << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((acc >> bits) & 0xFF));
    }
  }
  return out;
}

// A missing field, a null object or a value that is not a string all give "".
std::string Text(const cJSON *pObject, const char *pszName) {
  const cJSON *p = cJSON_GetObjectItemCaseSensitive(pObject, pszName);
  return cJSON_IsString(p) ? p->valuestring : "";
}

std::map<std::string, std::string> TextMap(const cJSON *pObject) {
  std::map<std::string, std::string> out;
  const cJSON *p = nullptr;
  cJSON_ArrayForEach(p, pObject) {
    if (cJSON_IsString(p))
      out[p->string] = p->valuestring;
  }
  return out;
}

// The caller owns the tree and must pass it to cJSON_Delete. Null after a failed post or
// unreadable JSON is fine for the callers: their loops then run zero times and they return an
// empty list.
cJSON *Log() {
  std::string reply;
  if (!Post("/log", "", &reply))
    return nullptr;
  return cJSON_Parse(reply.c_str());
}

}  // namespace

bool CStandIn::Enabled() { return std::getenv("TK57_CLOUD_E2E") != nullptr; }

void CStandIn::Fault(const char *path, const char *kind, int times) {
  CFormBody body;
  body.Add("path", path);
  body.Add("kind", kind);
  // A count of 0 or less is expressed by leaving the field out.
  if (times > 0)
    body.AddInt("times", times);
  Post("/fault", body.GetText());
}

void CStandIn::Refuse() { Post("/refuse", ""); }

void CStandIn::Reset() { Post("/reset", ""); }

std::vector<StandInRequest> CStandIn::Requests() {
  std::vector<StandInRequest> out;
  cJSON *pRoot = Log();
  const cJSON *pEntry = nullptr;
  cJSON_ArrayForEach(pEntry, cJSON_GetObjectItemCaseSensitive(pRoot, "requests")) {
    StandInRequest r;
    r.path = Text(pEntry, "path");
    r.headers = TextMap(cJSON_GetObjectItemCaseSensitive(pEntry, "headers"));
    r.body = Base64(Text(pEntry, "body").c_str());
    r.complete = cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(pEntry, "complete"));
    r.form = TextMap(cJSON_GetObjectItemCaseSensitive(pEntry, "form"));
    r.key = Text(pEntry, "key");
    const cJSON *pPart = nullptr;
    cJSON_ArrayForEach(pPart, cJSON_GetObjectItemCaseSensitive(pEntry, "parts")) {
      r.parts.push_back({Text(pPart, "name"), Text(pPart, "filename"), Text(pPart, "type"),
                         Base64(Text(pPart, "value").c_str())});
    }
    out.push_back(r);
  }
  cJSON_Delete(pRoot);
  return out;
}

std::vector<std::map<std::string, std::string>> CStandIn::Sounds() {
  std::vector<std::map<std::string, std::string>> out;
  cJSON *pRoot = Log();
  const cJSON *pSound = nullptr;
  cJSON_ArrayForEach(pSound, cJSON_GetObjectItemCaseSensitive(pRoot, "sounds")) out.push_back(TextMap(pSound));
  cJSON_Delete(pRoot);
  return out;
}

bool CStandIn::File(const std::string &key, std::string *pBytes) {
  CFormBody body;
  body.Add("key", key.c_str());
  return Post("/file", body.GetText(), pBytes);
}
