/*
 * Holds the output page's texts as parallel English and Chinese tables, so that one index or one
 * question serves both languages. An entry's position carries its meaning, so the order must stay
 * and both tables of a pair must change together.
 */
#include "pages/output/OutputPageTexts.h"

const char *const g_FamilyNamesEn[FILTER_FAMILY_COUNT] = {"Link-Ril", "Bessel", "Butter-W"};
const char *const g_FamilyNamesCn[FILTER_FAMILY_COUNT] = {"宁克-锐", "贝塞尔", "巴特沃斯"};
// The index is the slope value: LoadFilters hands GetSlope() to SetCurSel, so 3 stands for
// 24dB/Oct in the high-pass list.
const char *const g_SlopeNamesEn[FILTER_SLOPE_COUNT] = {"6dB/Oct",  "12dB/Oct", "18dB/Oct", "24dB/Oct", "30dB/Oct",
                                                        "36dB/Oct", "42dB/Oct", "48dB/Oct", "OFF"};
const char *const g_SlopeNamesCn[FILTER_SLOPE_COUNT] = {"6dB/Oct",  "12dB/Oct", "18dB/Oct", "24dB/Oct", "30dB/Oct",
                                                        "36dB/Oct", "42dB/Oct", "48dB/Oct", "关闭"};
const char *const g_IsoLabels[31] = {
    "20Hz",    "25Hz",    "32Hz",   "40Hz",   "50Hz",    "63Hz",    "80Hz",    "100Hz",   "125Hz",  "160Hz",   "200Hz",
    "250Hz",   "315Hz",   "400Hz",  "500Hz",  "630Hz",   "800Hz",   "1.0KHz",  "1.25KHz", "1.6KHz", "2.0KHz",  "2.5KHz",
    "3.15KHz", "4.0KHz",  "5.0KHz", "6.3KHz", "8.0KHz",  "10.0KHz", "12.5KHz", "16.0KHz", "20.0KHz"};
const char *const g_DelayUnitsEn[3] = {"Ms", "Cm", "Inch"};
const char *const g_DelayUnitsCn[3] = {"毫秒", "厘米", "英寸"};

const OutputPageText g_TextBypassAllEq = {"Whether ByPass All EQ?", "是否直通所有均衡?"};
const OutputPageText g_TextRestoreAllEq = {"Whether Restore All EQ?", "是否恢复所有均衡?"};
