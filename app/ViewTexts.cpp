/*
 * Holds the Chinese and English wording of the view's lists, captions and small dialogs, and
 * translates an input source type into its row of the source list. Each pair has the Chinese text
 * first. The two plain string arrays hold Chinese text only.
 */
#include "app/ViewTexts.h"

const TextPair g_SourceListTexts[4] = {
  {"数字", "S/PDIF"}, {"蓝牙", "Phone"}, {"低电平", "AUX"}, {"高电平", "Hi.Level"}};
// Rows 0 to 3 keep the order of the source list, so a row from SourceListEntry fits this list too.
const TextPair g_ModeListTexts[5] = {
  {"数字", "S/PDIF"}, {"蓝牙", "Phone"}, {"低电平", "AUX"}, {"高电平", "Hi.Level"}, {"关闭", "OFF"}};
const TextPair g_LayoutListTexts[9] = {
  {"默认", "Default"}, {"模式一", "One"}, {"模式二", "Two"}, {"模式三", "Three"}, {"模式四", "Four"},
  {"模式五", "Five"}, {"模式六", "Six"}, {"模式七", "Seven"}, {"模式八", "Eight"}};

// Types and rows are numbered differently, hence the table: type 1 (Hi.Level) gives row 3 and type
// 3 (AUX) gives row 2. A type outside 0..3 gives -1, which must not be used as an index.
int SourceListEntry(int nSourceType) {
  static const int kEntry[4] = {0, 3, 1, 2};
  return nSourceType >= 0 && nSourceType < 4 ? kEntry[nSourceType] : -1;
}

const char *const g_SourceListInitial[4] = {"光纤同轴", "蓝牙", "低电平", "高电平"};
const char *const g_LayoutListInitial[9] = {"默认模式", "模式一", "模式二", "模式三", "模式四",
                                            "模式五", "模式六", "模式七", "模式八"};

const TextPair g_TextTransfer = {"数据正在传输中", "Data transmission"};
const TextPair g_TitleTransfer = {"数据传输", "Data transmission"};
const TextPair g_TextTransferEnd = {"数据传输结束", "End of data transmission"};
const TextPair g_TextFactoryDefault = {"正在恢复出厂设置", "Load factory defaults"};
const TextPair g_TitleFactoryDefault = {"高级", "Advanced"};
const TextPair g_TextFactoryDone = {"恢复出厂设置成功", "Load factory default success"};
const TextPair g_TextCustom = {"自定义", "Custom"};
const TextPair g_TextFactoryMenu = {"恢复出厂设置", "Restore factory settings"};
const TextPair g_TextDeviceVersion = {"设备版本 ", "Device version "};
const TextPair g_TitleVersion = {"关于", "About"};
const TextPair g_TextHelpButton = {"帮助", "Help"};
const TextPair g_TextQuitButton = {"退出", "Quit"};
const TextPair g_TextVersionNotice = {"KTV 处理器 TK57 编辑软件", "TK57 editor for the KTV processor"};
