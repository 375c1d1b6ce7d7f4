// The cloud share's portable pieces: form encoding, multipart texts, reply checks and the
// upload form's checks and body.
#include "model/Globals.h"
#include "presets/CloudReply.h"
#include "presets/FormBody.h"
#include "presets/MultipartBody.h"
#include "presets/ShareServer.h"
#include "presets/SoundForm.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Letters, digits and - _ . ~ pass unchanged, and every other byte of the UTF-8 text becomes % and
// two upper-case hex digits. 张 is the three bytes E5 BC A0, so it goes out as %E5%BC%A0. A space
// becomes %20, not the + that some form encoders write.
TEST(FormBody, PercentEncodesEveryValueFromUtf8) {
  const struct {
    const char *value;
    const char *encoded;
  } cases[] = {
      {"plain-Name_1.~", "plain-Name_1.~"},
      {"a&b=c+d%e", "a%26b%3Dc%2Bd%25e"},
      {"two words", "two%20words"},
      {"张三", "%E5%BC%A0%E4%B8%89"},
      {"line\r\nbreak", "line%0D%0Abreak"},
      {"", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(std::string(CFormBody::Encode(c.value)), c.encoded) << c.value;
  // Fields are joined in the order they were added. Only the & and = that the body puts between
  // fields stay bare; those inside a value are encoded, so "p&w=1" cannot start a new field. The
  // minus of -3 needs no encoding.
  CFormBody body;
  body.Add("username", "张三");
  body.Add("password", "p&w=1");
  body.AddInt("brand_id", -3);
  EXPECT_EQ(std::string(body.GetText()), "username=%E5%BC%A0%E4%B8%89&password=p%26w%3D1&brand_id=-3");
}

// An upload is framed by three texts: the request header, the form text that comes before the
// file's bytes, and the closing text after them. The comparisons are exact because the boundary
// must agree in all three: the lines in the body carry two hyphens more than the value named in
// the header.
TEST(MultipartBody, BuildsTheTextsOfOneFileUpload) {
  CMultipartBody body;
  body.BuildRequestHeader();
  const std::string header = body.GetRequestHeader().str();
  EXPECT_EQ(header.find("Accept-Encoding"), std::string::npos);  // no compressed replies are decoded
  EXPECT_NE(header.find("Content-Type: multipart/form-data; boundary=-------------5954kbhcbkitn1092\r\n"),
            std::string::npos);
  // The blank line ends the header, so the body can follow it directly.
  EXPECT_EQ(header.substr(header.size() - 4), "\r\n\r\n");

  // A field without a name is refused and leaves nothing behind: the exact comparison of the form
  // text below would show any trace of these two calls.
  EXPECT_FALSE(body.AddFormField("", "x"));
  EXPECT_FALSE(body.AddFormField(nullptr, "x"));
  EXPECT_TRUE(body.AddFormField("Forname", "音效 a&b.jssh"));
  // The path mixes both separators, and what follows the last one of either kind is kept. Spaces
  // and & stay as they are here, since a multipart text is not percent-encoded like a form body.
  body.BuildFilePartHeader("filename", "C:\\dir one\\sub/音效 a&b.jssh");
  EXPECT_EQ(body.GetFormText().str(),
            "---------------5954kbhcbkitn1092\r\nContent-Disposition: form-data; name=\"Forname\"\r\n\r\n"
            "音效 a&b.jssh\r\n"
            "---------------5954kbhcbkitn1092\r\nContent-Disposition: form-data; name=\"filename\"; "
            "filename=\"音效 a&b.jssh\"\r\nContent-Type: application/octet-stream\r\n\r\n");
  // The leading line break ends the file's bytes, which carry none of their own. The two hyphens
  // after the last boundary mark the end of the whole body.
  body.BuildClosingPart();
  EXPECT_EQ(body.GetClosingText().str(),
            "\r\n---------------5954kbhcbkitn1092\r\nContent-Disposition: form-data; name=\"Submit\"\r\n\r\n"
            "submit\r\n---------------5954kbhcbkitn1092--");
  // After the reset the form text is empty, so the next check proves that a file part without a
  // field name adds nothing.
  body.ResetForm();
  EXPECT_TRUE(body.GetFormText().IsEmpty());
  body.BuildFilePartHeader("", "x.bmp");
  EXPECT_TRUE(body.GetFormText().IsEmpty());
}

TEST(MultipartBody, FileNameIsTheEscapedBaseName) {
  EXPECT_EQ(std::string(CMultipartBody::BaseName("C:\\a\\b.jssh")), "b.jssh");
  EXPECT_EQ(std::string(CMultipartBody::BaseName("/tmp/x/y.png")), "y.png");
  EXPECT_EQ(std::string(CMultipartBody::BaseName("plain")), "plain");
  // A quote would end the quoted file name early and a line break would end its header line, so
  // these characters and the backslash are escaped. Spaces are left alone.
  EXPECT_EQ(std::string(CMultipartBody::QuoteSafe("say \"hi\"\\\r\n.bmp")), "say %22hi%22%5C%0D%0A.bmp");
  CMultipartBody body;
  // The base name has to be cut before escaping. The other way round, the backslashes of the path
  // would already be %5C and there would be no separator left to cut at.
  body.BuildFilePartHeader("filename", "C:\\x\\q\"uote.jpg");
  EXPECT_NE(body.GetFormText().str().find("filename=\"q%22uote.jpg\"\r\nContent-Type: image/pjpeg"),
            std::string::npos);
}

// Only the part after the last dot counts, in any letter case: "a.b.jpeg" is compared as "jpeg".
// An unknown extension falls back to application/octet-stream.
TEST(MultipartBody, ContentTypeFollowsTheExtension) {
  const struct {
    const char *path;
    const char *type;
  } cases[] = {
      {"a.jpg", "image/pjpeg"},     {"a.JPG", "image/pjpeg"}, {"a.b.jpeg", "image/pjpeg"},
      {"a.gif", "image/gif"},       {"a.Png", "image/x-png"}, {"a.bmp", "image/x-bmp"},
      {"noext", "application/octet-stream"}, {"a.jssh", "application/octet-stream"},
      {"jpg", "image/pjpeg"},  // no dot: the whole name is compared
  };
  for (const auto &c : cases)
    EXPECT_STREQ(CMultipartBody::ContentTypeFor(c.path), c.type) << c.path;
}

// Zero means accepted and any other whole number, negative ones included, means refused.
// Everything else is a bad reply: a code sent as text, a fraction, a number too large for an int
// such as 1e12, a missing code, or JSON that is cut off.
TEST(CloudReply, CodeMustBeAnIntegerOfAJsonObject) {
  const struct {
    const char *line;
    CCloudReply::Outcome outcome;
  } cases[] = {
      {"{\"code\":0}", CCloudReply::REPLY_OK},
      {"{\"code\":1,\"msg\":\"x\"}", CCloudReply::REPLY_REFUSED},
      {"{\"code\":-7}", CCloudReply::REPLY_REFUSED},
      {"{\"code\":\"0\"}", CCloudReply::REPLY_BAD},
      {"{\"code\":0.5}", CCloudReply::REPLY_BAD},
      {"{\"code\":1e12}", CCloudReply::REPLY_BAD},
      {"{\"msg\":\"ok\"}", CCloudReply::REPLY_BAD},
      {"[0]", CCloudReply::REPLY_BAD},
      {"<html>", CCloudReply::REPLY_BAD},
      {"", CCloudReply::REPLY_BAD},
      {"{\"code\":0", CCloudReply::REPLY_BAD},
  };
  for (const auto &c : cases)
    EXPECT_EQ(CCloudReply::ParseCode(c.line), c.outcome) << c.line;
}

TEST(CloudReply, OnlyTheFirstLineCounts) {
  // The second line holds a different code, so reading too far would show. The length passed below
  // leaves out the terminating null of the array.
  const char reply[] = "{\"code\":0}\r\n{\"code\":1}\n";
  EXPECT_EQ(std::string(CCloudReply::FirstLine(reply, sizeof reply - 1)), "{\"code\":0}");
  EXPECT_EQ(std::string(CCloudReply::FirstLine("abc", 3)), "abc");
  EXPECT_EQ(std::string(CCloudReply::FirstLine("", 0)), "");
}

TEST(CloudReply, KeyIsANonEmptyTextKeptAsSent) {
  CString key = "before";
  // 琝 ends in the byte 0x5C in GBK; ő has no place in the Chinese code page.
  EXPECT_EQ(CCloudReply::ParseKey("{\"code\":0,\"key\":\"0001-琝ő-a.jssh\"}", &key), CCloudReply::REPLY_OK);
  EXPECT_EQ(std::string(key), "0001-琝ő-a.jssh");
  // The key is missing, a number, empty and null in turn. Each gives REPLY_BAD even though the
  // code is 0.
  const char *bad[] = {"{\"code\":0}", "{\"code\":0,\"key\":5}", "{\"code\":0,\"key\":\"\"}", "{\"code\":0,\"key\":null}"};
  for (const char *line : bad) {
    // A bad reply must leave the caller's string untouched.
    CString k = "kept";
    EXPECT_EQ(CCloudReply::ParseKey(line, &k), CCloudReply::REPLY_BAD) << line;
    EXPECT_EQ(std::string(k), "kept");
  }
  // The code is judged before the key, so a refusal is reported as such even when a usable key
  // comes with it.
  EXPECT_EQ(CCloudReply::ParseKey("{\"code\":3,\"key\":\"x\"}", &key), CCloudReply::REPLY_REFUSED);
}

// The test server's reply spans lines and keeps its key inside "data".
TEST(CloudReply, DataKeyIsReadFromAReplyOverSeveralLines) {
  CString key;
  EXPECT_EQ(CCloudReply::ParseDataKey("{\n \"code\": 0,\n \"data\": {\n  \"key\": \"k-琝\"\n }\n}\n", &key),
            CCloudReply::REPLY_OK);
  EXPECT_EQ(std::string(key), "k-琝");
  // A key at the top level does not count here, nor does a "data" that is an array. The last case
  // is a refusal that carries a key: it is not stored, so k still holds "kept".
  const struct {
    const char *text;
    CCloudReply::Outcome outcome;
  } cases[] = {{"{\"code\":0,\"key\":\"top\"}", CCloudReply::REPLY_BAD},
               {"{\"code\":0,\"data\":[\"key\"]}", CCloudReply::REPLY_BAD},
               {"{\"code\":0,\"data\":{\"key\":\"\"}}", CCloudReply::REPLY_BAD},
               {"", CCloudReply::REPLY_BAD},
               {"{\"code\":2,\"data\":{\"key\":\"x\"}}", CCloudReply::REPLY_REFUSED}};
  for (const auto &c : cases) {
    CString k = "kept";
    EXPECT_EQ(CCloudReply::ParseDataKey(c.text, &k), c.outcome) << c.text;
    EXPECT_EQ(std::string(k), "kept") << c.text;
  }
}

// Of the six elements, four are dropped: an id sent as text, a missing name, a bare 7 and the
// fraction 1.5. The ids left are 2 and then 1, which shows that the list is not sorted and that
// the order of members inside an element does not matter.
TEST(CloudReply, CatalogueSkipsBadElementsAndKeepsOrder) {
  CCatalogueList list;
  const char *line =
      "{\"code\":0,\"data\":[{\"brand_id\":2,\"brand_name\":\"琝媆\"},{\"brand_id\":\"3\",\"brand_name\":\"x\"},"
      "{\"brand_id\":4},7,{\"brand_id\":1.5,\"brand_name\":\"y\"},{\"brand_name\":\"z\",\"brand_id\":1}]}";
  ASSERT_EQ(CCloudReply::ParseCatalogue(line, "brand_id", "brand_name", &list), CCloudReply::REPLY_OK);
  // ASSERT ends the test here on a wrong size, before the indexing below could read past the end.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].nId, 2);
  EXPECT_EQ(std::string(list[0].strName), "琝媆");
  EXPECT_EQ(list[1].nId, 1);
  CCatalogueList empty;
  // An empty array is a valid catalogue with no entries, while an object or a missing "data" is a
  // bad reply.
  EXPECT_EQ(CCloudReply::ParseCatalogue("{\"code\":0,\"data\":[]}", "a", "b", &empty), CCloudReply::REPLY_OK);
  EXPECT_EQ(CCloudReply::ParseCatalogue("{\"code\":0,\"data\":{}}", "a", "b", &empty), CCloudReply::REPLY_BAD);
  EXPECT_EQ(CCloudReply::ParseCatalogue("{\"code\":0}", "a", "b", &empty), CCloudReply::REPLY_BAD);
  EXPECT_EQ(CCloudReply::ParseCatalogue("{\"code\":1,\"data\":[]}", "a", "b", &empty), CCloudReply::REPLY_REFUSED);
  EXPECT_TRUE(empty.empty());
}

// This form passes every check, so a test that spoils one value knows which check must fail.
CSoundForm FullForm() {
  CSoundForm f;
  f.strName = "My Sound";
  f.strPrice = "0";
  f.strFilePath = "C:\\presets\\a.b.jssh";
  f.strIntroduce = "An intro";
  f.strPicPath = "C:\\pics\\cover.bmp";
  return f;
}

TEST(SoundForm, ChecksRunInOrderAndNameTheFieldToEmpty) {
  const CSoundForm::Lists all{true, true, true, true};
  EXPECT_TRUE(FullForm().Check(all).bPassed);
  struct Case {
    // The lambdas below capture nothing, which lets them convert to this plain function pointer.
    void (*change)(CSoundForm &, CSoundForm::Lists &);
    CloudTextId text;
    // FIELD_NONE is expected where a list or the picture is at fault, and for a price that has
    // text but is not a whole number; a blank price names FIELD_PRICE.
    CSoundForm::Field field;
  };
  const Case cases[] = {
      {[](CSoundForm &f, CSoundForm::Lists &) { f.strName = "   "; }, CT_NAME_EMPTY, CSoundForm::FIELD_NAME},
      {[](CSoundForm &f, CSoundForm::Lists &) { f.strName = "a/b"; }, CT_NAME_SPECIAL, CSoundForm::FIELD_NAME},
      {[](CSoundForm &f, CSoundForm::Lists &) { f.strName = " x:y "; }, CT_NAME_SPECIAL, CSoundForm::FIELD_NAME},
      {[](CSoundForm &, CSoundForm::Lists &l) { l.bBrands = false; }, CT_BRAND_BAD, CSoundForm::FIELD_NONE},
      {[](CSoundForm &, CSoundForm::Lists &l) { l.bMotorcycle = false; }, CT_MOTORCYCLE_BAD, CSoundForm::FIELD_NONE},
      {[](CSoundForm &, CSoundForm::Lists &l) { l.bModels = false; }, CT_MODEL_BAD, CSoundForm::FIELD_NONE},
      {[](CSoundForm &, CSoundForm::Lists &l) { l.bStyles = false; }, CT_STYLE_BAD, CSoundForm::FIELD_NONE},
      {[](CSoundForm &f, CSoundForm::Lists &) { f.strPrice = " "; }, CT_PRICE_BAD, CSoundForm::FIELD_PRICE},
      {[](CSoundForm &f, CSoundForm::Lists &) { f.strPrice = "-5"; }, CT_PRICE_NOT_WHOLE, CSoundForm::FIELD_NONE},
      {[](CSoundForm &f, CSoundForm::Lists &) { f.strPrice = "12.50"; }, CT_PRICE_NOT_WHOLE, CSoundForm::FIELD_NONE},
      {[](CSoundForm &f, CSoundForm::Lists &) { f.strFilePath = ""; }, CT_FILE_EMPTY, CSoundForm::FIELD_FILE},
      {[](CSoundForm &f, CSoundForm::Lists &) { f.strIntroduce = "\t"; }, CT_INTRO_EMPTY, CSoundForm::FIELD_INTRO},
      {[](CSoundForm &f, CSoundForm::Lists &) { f.strPicPath = ""; }, CT_PICTURE_EMPTY, CSoundForm::FIELD_NONE},
      // The first failing check wins.
      {[](CSoundForm &f, CSoundForm::Lists &l) { f.strPicPath = ""; l.bModels = false; }, CT_MODEL_BAD,
       CSoundForm::FIELD_NONE},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    // Each case starts from a fresh form and full lists, so no change carries over to the next
    // one.
    CSoundForm f = FullForm();
    CSoundForm::Lists l = all;
    cases[i].change(f, l);
    const CSoundForm::CheckResult r = f.Check(l);
    EXPECT_FALSE(r.bPassed) << i;
    EXPECT_EQ(r.text, cases[i].text) << i;
    EXPECT_EQ(r.field, cases[i].field) << i;
  }
  // & = + % are allowed in names: they are encoded on the way.
  CSoundForm f = FullForm();
  f.strName = "a&b=c+d%";
  EXPECT_TRUE(f.Check(all).bPassed);
}

// The price goes out as the whole number it is; anything else is refused.
TEST(SoundForm, PriceIsAWholeNumberInRange) {
  // Spaces around the number and leading zeros are accepted; signs, dots and letters are not.
  // 2147483647 is the largest 32-bit int, so one more is refused instead of wrapping round.
  const struct {
    const char *price;
    bool valid;
    int value;
  } cases[] = {{"0", true, 0},           {"12", true, 12},         {" 7 ", true, 7},
               {"2147483647", true, 2147483647},                   {"002", true, 2},
               {"2147483648", false, 0}, {"99999999999", false, 0}, {"12.50", false, 0},
               {"12.", false, 0},        {"-1", false, 0},         {"+1", false, 0},
               {"12a", false, 0},        {"", false, 0}};
  for (const auto &c : cases) {
    // No valid price is negative, so -1 would show a success that stored nothing.
    int n = -1;
    EXPECT_EQ(CSoundForm::ParsePrice(c.price, &n), c.valid) << c.price;
    if (c.valid) {
      EXPECT_EQ(n, c.value) << c.price;
    }
  }
}

TEST(SoundForm, FileNameSplitsAtTheFirstDot) {
  CString name, ext;
  CSoundForm::SplitFileName("a.b.jssh", &name, &ext);
  EXPECT_EQ(std::string(name), "a");
  EXPECT_EQ(std::string(ext), "b.jssh");
  // The same variables are used again, so the empty name also proves that the earlier "a" is
  // overwritten. Without a dot the whole text counts as the extension.
  CSoundForm::SplitFileName("nodot", &name, &ext);
  EXPECT_EQ(std::string(name), "");
  EXPECT_EQ(std::string(ext), "nodot");
}

TEST(SoundForm, AddSoundBodyEncodesValuesAndTakesTheNameFromTheUploadedPath) {
  CSoundForm f = FullForm();
  // The outer spaces are trimmed and the inner one is sent as %20.
  f.strName = "  音效 a&b=c+d%  ";
  f.strPrice = " 12 ";
  f.strFilePath = "D:\\typed\\猏 x.jsah";  // typed by hand: its own name and extension
  f.strIntroduce = " line one\r\nx=1&y ";
  f.nBrandId = 12;
  // A zero id is still sent, as motorcycle_id=0.
  f.nMotorcycleId = 0;
  f.nModelId = 21;
  f.nStyleId = 32;
  f.strSoundKey = "0001-琝ő-a.jssh";
  f.strPicKey = "k2";
  ASSERT_TRUE(f.Check({true, true, true, true}).bPassed);
  EXPECT_EQ(std::string(f.BuildAddSoundBody()),
            "sound_name=%E9%9F%B3%E6%95%88%20a%26b%3Dc%2Bd%25&brand_id=12&motorcycle_id=0&model_id=21&style_id=32"
            "&sound_price=12&sound_path=0001-%E7%90%9D%C5%91-a.jssh&pic_path=k2&file_ext=jsah"
            "&file_name=%E7%8C%8F%20x&sound_introduce=line%20one%0D%0Ax%3D1%26y");
}

// The share server is a host of its own: logins and uploads never go to the processor's
// Wi-Fi module, nor into the module's network.
TEST(ShareServer, AddressIsOutsideTheWifiModulesNetwork) {
  // Cuts at the last dot, so "a.b.c.d" gives "a.b.c", and two hosts count as neighbours when all
  // but their last part agree.
  auto network = [](const std::string &addr) { return addr.substr(0, addr.rfind('.')); };
  const std::string module = g_strDevAddr.GetString();
  // An empty module address would make the comparison below pass without comparing anything.
  ASSERT_FALSE(module.empty());
  EXPECT_NE(network(SHARE_SERVER_ADDRESS), network(module));
}

}  // namespace
