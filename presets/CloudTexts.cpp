/*
 * Gives the text of a message in Chinese or English. The texts lie in one constant table indexed
 * directly by the message id, and CloudText is the way in. It checks the id against the table's
 * range before it reads a row.
 */
#include "presets/CloudTexts.h"

namespace {

// Both members point to string literals, which live as long as the program, so nobody frees what
// CloudText returns.
struct TextPair {
  const char *pszCn;
  const char *pszEn;
};

// The row number is the id, so a new id needs its row at the same place. Too many rows would not
// compile, but a row left out at the end would leave null pointers. Some rows hold the same text
// in both columns.
const TextPair kTexts[CT_COUNT] = {
    {"用户名不能为空", "The user name cannot be empty"},
    {"登录密码不能为空", "Login password can not be empty"},
    {"连接服务器失败!", "连接服务器失败!"},
    {"找不到网络地址!", "找不到网络地址!"},
    {"用户名或密码错误", "用户名或密码错误"},
    {"服务器出错, 请稍后再试!", "The server reported an error, please try again later!"},
    {"服务器应答无效!", "The server's reply is not valid!"},
    {"音效名不能为空", "The sound name cannot be empty"},
    {"文件名不能包含特殊字符:", "File name cannot contain special characters"},
    {"汽车品牌数据异常", "Car brand data anomalies"},
    {"车型数据异常", "Motorcycle data exception"},
    {"适用机型数据异常", "Applicable type data exception"},
    {"风格数据异常", "Style data exception"},
    {"价格数据异常", "Price data exception"},
    {"音效文件数据不能为空", "The sound file data cannot be empty"},
    {"文件介绍不能为空", "File description cannot be empty"},
    {"商家封面图片不能为空", "Businesses cover picture cannot be empty"},
    {"音效文件不存在、为空或无法读取", "The sound file is missing, empty or unreadable"},
    {"封面图片不存在、为空或无法读取", "The cover picture is missing, empty or unreadable"},
    {"上传音效文件失败", "Upload audio file failed"},
    {"上传封面图片失败", "Upload cover picture failed"},
    {"添加音效数据成功", "Added sound data success"},
    {"添加音效数据失败", "Add audio data failed"},
    {"价格须为 0 到 2147483647 之间的整数", "The price must be a whole number from 0 to 2147483647"},
    {"与服务器的连接中断了, 请再试一次!", "The connection to the server was lost, please try again!"},
    {"服务器应答过长!", "The server's reply is too long!"},
    {"服务器长时间没有应答完毕, 请稍后再试!", "The server took too long to answer, please try again later!"},
    {"Unable to open the file.", "Unable to open the file."},
    {"连接服务器失败!", "Failed to connect to the server!"},
    {"服务器没有及时应答, 音效可能已经添加, 请查看后再决定是否重新提交!",
     "The server did not answer in time; the sound may have been added. Please check before submitting it again!"},
    {"服务器的网关返回了错误, 音效可能已经添加, 请查看后再决定是否重新提交!",
     "The server's gateway answered with an error; the sound may have been added. Please check before submitting it "
     "again!"},
};

}  // namespace

const char *CloudText(CloudTextId id, bool bChinese) {
  // CT_COUNT itself is one past the last row and is refused too.
  if (id < 0 || id >= CT_COUNT)
    return "";
  return bChinese ? kTexts[id].pszCn : kTexts[id].pszEn;
}
