// Stand-ins for the two model flags the controls read, while the model is not linked.
int g_bChinese = 0;
int g_bPresetSlotDlg = 0;
