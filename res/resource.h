// Resource ids of the program. Skins are drawn by tools/skingen.py, which names
// them by these symbols.
#pragma once

// Cursors.
#define IDC_HAND_CURSOR 213

// Menus: the speaker-position popup (Chinese 106, English 107); item id 4100 + code.
#define IDR_SPEAKER_MENU_CN 106
#define IDR_SPEAKER_MENU_EN 107
#define IDR_STRIP_LINK_MENU 962
#define ID_LINK_NEW_GROUP 32771
#define ID_LINK_JOIN_GROUP 32772
#define ID_LINK_LEAVE_GROUP 32773
#define ID_LINK_DISSOLVE_GROUP 32774
#define ID_SPEAKER_FIRST 4100
#define ID_SPEAKER_LAST 4124

// Menu commands of the view's preset and system menus, the link popup and the main frame.
#define ID_PRESET_MANAGER_FIRST  720
#define ID_PRESET_MANAGER_LAST   722
#define ID_PRESET_LOAD_FILE      723
#define ID_PRESET_LOAD_ALL       724
#define ID_PRESET_SAVE_FILE      725
#define ID_PRESET_SAVE_ALL       726
#define ID_SYSTEM_FIRMWARE       727
#define ID_SYSTEM_MIX_PARAMETERS 728
#define ID_SYSTEM_LANGUAGE       729
#define ID_SYSTEM_HELP           730
#define ID_SYSTEM_VERSION        731
#define ID_SYSTEM_FACTORY_RESET  32775
#define ID_LINK_MENU_USB         732
#define ID_LINK_MENU_NETWORK     733
#define ID_USB_PORT_FIRST        6600
#define ID_USB_PORT_LAST         6700
#define ID_EDITOR_MODE_1         8000
#define ID_EDITOR_MODE_2         8001
#define ID_CAPTION_PAGE          32774

// The main view's controls.
#define IDC_VIEW_PAGE1               2561
#define IDC_VIEW_PAGE0               2562
#define IDC_VIEW_PAGE2               2563
#define IDC_VIEW_MINIMIZE            2772
#define IDC_VIEW_CLOSE               2773
#define IDC_VIEW_CLOUD               2822
#define IDC_VIEW_PRESET_MENU         8801
#define IDC_VIEW_SYSTEM_MENU         8802
#define IDC_VIEW_SYSTEM              8803
#define IDC_VIEW_REPORT              8804
#define IDC_VIEW_CONNECT             1413
#define IDC_VIEW_PROGRESS            1414
#define IDC_VIEW_LOCK                1415
#define IDC_VIEW_TABS                1368
#define IDC_VIEW_PRESET_NAME         1002
#define IDC_VIEW_PRESET_NAME_BUTTON  2770
#define IDC_VIEW_LINK_STATUS         2776
#define IDC_VIEW_HIDDEN              4700
#define IDC_VIEW_LINK_LR             4701
#define IDC_VIEW_REMAP               4702
#define IDC_VIEW_LOAD_PRESET         4703
#define IDC_VIEW_SAVE_PRESET         4704
#define IDC_VIEW_SOURCE              4705
#define IDC_VIEW_MODE                4706
#define IDC_VIEW_DELAY_SET1          2066
#define IDC_VIEW_DELAY_SET2          2067
#define IDC_VIEW_DELAY_SET3          2068
#define IDC_VIEW_DELAY_SET4          2069
#define IDC_VIEW_SOURCE_LEVEL        2817
#define IDC_VIEW_SECOND_PAGE         2819
#define IDC_VIEW_LAYOUT              2821
#define IDC_VIEW_MIX_PAGE            2823
#define IDC_VIEW_SOURCE_LEVEL_SPIN   2931
#define IDC_VIEW_SOURCE_LEVEL_SLIDER 2932
#define IDC_VIEW_SOURCE_LIST         2820
#define IDC_VIEW_LAYOUT_LIST         1311
#define IDC_VIEW_MODE_LIST           1310

// The firmware update dialog.
#define IDC_UPGRADE_PROGRESS          1414
#define IDC_UPGRADE_USB               1798
#define IDC_UPGRADE_FILE_CAPTION      1878
#define IDC_UPGRADE_WIFI              1880
#define IDC_UPGRADE_UPDATE            1881
#define IDC_UPGRADE_PATH              1882
#define IDC_UPGRADE_BROWSE            1883
#define IDC_UPGRADE_STATUS            1886
#define IDC_UPGRADE_INTERFACE_CAPTION 1887
#define IDC_UPGRADE_COM               1888
#define IDC_UPGRADE_FILE_GROUP        1889
#define IDC_UPGRADE_INTERFACE_GROUP   1890
#define IDC_UPGRADE_CANCEL            1891
#define IDC_UPGRADE_PORTS             1898

// The about and version dialogs.
#define IDC_ABOUT_VERSION    1867
#define IDC_VERSION_QUIT     1874
#define IDC_VERSION_SOFTWARE 1875
#define IDC_VERSION_UNUSED   1876
#define IDC_VERSION_DEVICE   1877
#define IDC_VERSION_NOTICE   1894
#define IDC_VERSION_WEBLINK  1895
#define IDC_VERSION_PICTURE  2065
#define IDC_VERSION_HELP     8802

// The channel link dialog.
#define IDC_JODE_MOVE           2819
#define IDC_JODE_UNDO           2820
#define IDC_JODE_GROUP2         2821
#define IDC_JODE_GROUP1         2822
#define IDC_JODE_GROUP3         2823
#define IDC_JODE_GROUP4         2824
#define IDC_JODE_OPERABLE       2832
#define IDC_JODE_RELATION       2833
#define IDC_JODE_OPERABLE_TITLE 2835
#define IDC_JODE_RELATION_TITLE 2836

// The transfer log, the progress window, the message box and the caption view.
#define IDC_LOCKDATA_READ_LOG    1024
#define IDC_LOCKDATA_WRITE_LOG   1221
#define IDC_LOCKDATA_CLEAR       1222
#define IDC_LOCKDATA_WRITE_COUNT 1884
#define IDC_LOCKDATA_READ_COUNT  1885
#define IDC_DISPLAY_TEXT         1433
#define IDC_DISPLAY_PROGRESS     2777
#define IDC_MESSAGEBOX_TEXT      1001
#define IDC_CAPTION_SECOND       1781
#define IDC_CAPTION_FIRST        1837
#define IDC_REMAP_DEFAULT        2768
#define IDC_REMAP_TEXT           2769

// The mix parameter dialog: one edit and spin a row, top to bottom start threshold,
// attenuation, release time and noise threshold.
#define IDC_NOISE_THRESHOLD            2818
#define IDC_NOISE_RELEASE              2819
#define IDC_NOISE_ATTENUATION          2820
#define IDC_NOISE_START_THRESHOLD      2821
#define IDC_NOISE_THRESHOLD_SPIN       2852
#define IDC_NOISE_RELEASE_SPIN         2853
#define IDC_NOISE_ATTENUATION_SPIN     2854
#define IDC_NOISE_START_THRESHOLD_SPIN 2855

// The limiter and compressor dialog: each family's id is group 0's; group i adds i.
#define IDC_CURSYS_LIMIT_LEVEL        5620
#define IDC_CURSYS_LIMIT_LEVEL_SPIN   5650
#define IDC_CURSYS_LIMIT_ATTACK       5630
#define IDC_CURSYS_LIMIT_ATTACK_SPIN  5660
#define IDC_CURSYS_LIMIT_RELEASE      5700
#define IDC_CURSYS_LIMIT_RELEASE_SPIN 5710
#define IDC_CURSYS_COMP_LEVEL         9500
#define IDC_CURSYS_COMP_LEVEL_SPIN    9540
#define IDC_CURSYS_COMP_RATIO         9510
#define IDC_CURSYS_COMP_RATIO_SPIN    9550
#define IDC_CURSYS_COMP_ATTACK        9520
#define IDC_CURSYS_COMP_ATTACK_SPIN   9560
#define IDC_CURSYS_COMP_RELEASE       9530
#define IDC_CURSYS_COMP_RELEASE_SPIN  9570
#define IDC_CURSYS_GRAPH              2513
#define IDC_CURSYS_ROW_LABEL          5600
#define IDC_CURSYS_RATIO_LABEL        9136
#define IDC_CURSYS_INPUT_SELECT       9130
#define IDC_CURSYS_RELEASE_SELECT     5640
#define IDC_CURSYS_NOISE_GATE         2059
#define IDC_CURSYS_NOISE_GATE_SPIN    2060
#define IDC_CURSYS_SOURCE_LABEL       2061
#define IDC_CURSYS_NOISE_GATE_LABEL   2062
#define IDC_CURSYS_SOURCE             2063

// The gain strip.
#define IDC_GAIN_LEVEL      2812
#define IDC_GAIN_LEVEL_SPIN 2814
#define IDC_GAIN_CHOICE     2815
#define IDC_GAIN_SLIDER     2816
#define IDC_GAIN_DOWN       2817
#define IDC_GAIN_UP         2818
#define IDC_GAIN_MUTE       2819

// The input page's mix-source menu (the advanced settings use the same items).
#define ID_MIX_SOURCE_FIRST 174
#define ID_MIX_SOURCE_LAST  180

// The input page's band rows: band k (0..30) is base + k.
#define IDC_IN_BAND_LABEL 3500
#define IDC_IN_FREQ_EDIT  3550
#define IDC_IN_Q_EDIT     3600
#define IDC_IN_GAIN_EDIT  3650
#define IDC_IN_FREQ_SPIN  3700
#define IDC_IN_Q_SPIN     3750
#define IDC_IN_GAIN_SPIN  3800
#define IDC_IN_SLIDER     3850
#define IDC_IN_BYPASS     3900

// The input page's buttons and graph; the six source buttons are IDC_IN_SOURCE + 0..5.
#define IDC_IN_ROW_CAPTION 3881
#define IDC_IN_EQ_MODE     3940
#define IDC_IN_BYPASS_ALL  3950
#define IDC_IN_RESET_EQ    3951
#define IDC_IN_GRAPH       3952
#define IDC_IN_TITLE       3953
#define IDC_IN_AUX_2CH     3956
#define IDC_IN_AUX_4CH     3957
#define IDC_IN_AUX_6CH     3958
#define IDC_IN_SOURCE      3960
#define IDC_IN_MIX         3967
#define IDC_IN_HI_1WAY     3980
#define IDC_IN_HI_2WAY     3981

// The input mode bar: S/PDIF, Hi.Level, Phone, and AUX1..AUX3 of AUX modes 0, 1 and 2.
#define IDC_MODE_HILEVEL 2704
#define IDC_MODE_SPDIF   2705
#define IDC_MODE_AUX1_M0 2706
#define IDC_MODE_AUX2_M0 2707
#define IDC_MODE_AUX3_M0 2708
#define IDC_MODE_AUX1_M1 2710
#define IDC_MODE_AUX2_M1 2711
#define IDC_MODE_AUX3_M1 2712
#define IDC_MODE_AUX1_M2 2713
#define IDC_MODE_AUX2_M2 2714
#define IDC_MODE_PHONE   2715

// The input-mix page: the runs its message map covers (each source's ids are in
// pages/input/MixSources.cpp).
#define IDC_MIX_SPARE_FIRST  2819
#define IDC_MIX_SPARE_LAST   2837
#define IDC_MIX_SPIN_FIRST   2838
#define IDC_MIX_SPIN_LAST    2856
#define IDC_MIX_SPARE2_FIRST 2857
#define IDC_MIX_SPARE2_LAST  2858
#define IDC_MIX_SPIN2_FIRST  2859
#define IDC_MIX_SPIN2_LAST   2879
#define IDC_MIX_DOWN_FIRST   2882
#define IDC_MIX_DOWN_LAST    2897
#define IDC_MIX_UP_FIRST     2898
#define IDC_MIX_UP_LAST      2911
#define IDC_MIX_UP2_FIRST    2913
#define IDC_MIX_UP2_LAST     2914
#define IDC_MIX_EDIT_FIRST   3300
#define IDC_MIX_EDIT_LAST    3315

// The output strip: the on button, title, link badge, speaker button and the route toggles
// 1..6 and 7..16.
#define IDC_STRIP_ON           1001
#define IDC_STRIP_TITLE        2636
#define IDC_STRIP_ROUTE_FIRST  2819
#define IDC_STRIP_ROUTE_LAST   2824
#define IDC_STRIP_LINK         2830
#define IDC_STRIP_ROUTE2_FIRST 2831
#define IDC_STRIP_ROUTE2_LAST  2840
#define IDC_STRIP_SPEAKER      2847

// The delay dialog; its three choices are IDC_DELAYDLG_CHOICE + 0..2.
#define IDC_DELAYDLG_CHOICE 2819
#define IDC_DELAYDLG_LOCK   2823
#define IDC_DELAYDLG_LINK   2824
#define IDC_DELAYDLG_RESET  2851

// The left/right link question.
#define IDC_ALLLINK_LEFT_TO_RIGHT 2251
#define IDC_ALLLINK_RIGHT_TO_LEFT 2252
#define IDC_ALLLINK_PROMPT        2754

// The level and delay page: a strip's or a field's id is base + its index.
#define IDC_LD_MASTER           2568
#define IDC_LD_MASTER_SPIN      2569
#define IDC_LD_MASTER_SLIDER    2570
#define IDC_LD_MASTER_MUTE      2755
#define IDC_LD_UNIT             2683
#define IDC_LD_ROLE             2696
#define IDC_LD_LINKED_PICTURE   2771
#define IDC_LD_NO_SPEAKER       2791
#define IDC_LD_MUSIC            3000
#define IDC_LD_MUSIC_SPIN       3010
#define IDC_LD_MUSIC_SLIDER     3020
#define IDC_LD_OUTPUT           3030
#define IDC_LD_OUTPUT_SPIN      3040
#define IDC_LD_OUTPUT_SLIDER    3050
#define IDC_LD_OUTPUT_ON        3060
#define IDC_LD_OUTPUT_PHASE     3070
#define IDC_LD_SOURCE           4460
#define IDC_LD_LAMP             4800
#define IDC_LD_DELAY_FIRST      6000
#define IDC_LD_DELAY_SPIN       6020
#define IDC_LD_ICON             6040
#define IDC_LD_LINK             6800
#define IDC_LD_DELAY_HIGH_FIRST 61451
#define IDC_LD_DELAY_HIGH_LAST  61474

// The machine-preset manager, its save-as, password and save-changes questions.
#define IDC_PROGRAM_GRID   2724
#define IDC_PROGRAM_ACTION 2727
#define IDC_SAVE_NUMBER    2725
#define IDC_SAVE_NAME      2726
#define IDC_SAVEDATA_TEXT  2774
#define IDC_SAVEDATA_NO    2790
#define IDC_UNENC_RESET    3
#define IDC_UNENC_PASSWORD 2818
#define IDC_UNENC_PROMPT   2846

// The cloud share window, its login and its upload page.
#define IDC_CLOUD_CLOSE        2773
#define IDC_CLOUD_TABS         2936
#define IDC_LOGIN_USER         2818
#define IDC_LOGIN_PASSWORD     2934
#define IDC_LOGIN_BUTTON       2935
#define IDC_UPLOAD_NAME        2818
#define IDC_UPLOAD_MODEL       2819
#define IDC_UPLOAD_PRICE_TYPE  2820
#define IDC_UPLOAD_ADD_FILE    2821
#define IDC_UPLOAD_ADD_PICTURE 2823
#define IDC_UPLOAD_BRAND       2824
#define IDC_UPLOAD_MOTORCYCLE  2825
#define IDC_UPLOAD_FILE        2937
#define IDC_UPLOAD_STYLE       2938
#define IDC_UPLOAD_PRICE       2940
#define IDC_UPLOAD_INTRODUCE   2941
#define IDC_UPLOAD_PICTURE     2942
#define IDC_UPLOAD_CANCEL      2943
#define IDC_UPLOAD_SUBMIT      2944

// The machine-preset manager, its save-as, password and save-changes questions.
#define IDC_PROGRAM_GRID   2724
#define IDC_PROGRAM_ACTION 2727
#define IDC_SAVE_NUMBER    2725
#define IDC_SAVE_NAME      2726
#define IDC_SAVEDATA_TEXT  2774
#define IDC_SAVEDATA_NO    2790
#define IDC_UNENC_RESET    3
#define IDC_UNENC_PASSWORD 2818
#define IDC_UNENC_PROMPT   2846

// The cloud share window, its login and its upload page.
#define IDC_CLOUD_CLOSE        2773
#define IDC_CLOUD_TABS         2936
#define IDC_LOGIN_USER         2818
#define IDC_LOGIN_PASSWORD     2934
#define IDC_LOGIN_BUTTON       2935
#define IDC_UPLOAD_NAME        2818
#define IDC_UPLOAD_MODEL       2819
#define IDC_UPLOAD_PRICE_TYPE  2820
#define IDC_UPLOAD_ADD_FILE    2821
#define IDC_UPLOAD_ADD_PICTURE 2823
#define IDC_UPLOAD_BRAND       2824
#define IDC_UPLOAD_MOTORCYCLE  2825
#define IDC_UPLOAD_FILE        2937
#define IDC_UPLOAD_STYLE       2938
#define IDC_UPLOAD_PRICE       2940
#define IDC_UPLOAD_INTRODUCE   2941
#define IDC_UPLOAD_PICTURE     2942
#define IDC_UPLOAD_CANCEL      2943
#define IDC_UPLOAD_SUBMIT      2944

// The advanced settings dialog: each field's edit and spin.
#define IDC_ADV_NOISE_THRESHOLD_SPIN 2060
#define IDC_ADV_SOURCE               2729
#define IDC_ADV_MIX_START            2731
#define IDC_ADV_MIX_START_SPIN       2732
#define IDC_ADV_SYSTEM_BYTE2         2734
#define IDC_ADV_SYSTEM_BYTE2_SPIN    2735
#define IDC_ADV_ADDRESS              2739
#define IDC_ADV_PORT                 2741
#define IDC_ADV_APPLY                2743
#define IDC_ADV_LIST                 2757
#define IDC_ADV_THRESHOLD            2758
#define IDC_ADV_ATTACK               2759
#define IDC_ADV_RELEASE              2760
#define IDC_ADV_THRESHOLD_SPIN       2761
#define IDC_ADV_ATTACK_SPIN          2762
#define IDC_ADV_RELEASE_SPIN         2763
#define IDC_ADV_GRAPH                2764
#define IDC_ADV_NOISE_THRESHOLD      2765
#define IDC_ADV_THRESHOLD_VOLTS      2778
#define IDC_ADV_THRESHOLD_VOLTS_SPIN 2780
#define IDC_ADV_DEFAULTS             2790
#define IDC_ADV_MIX_ATTENUATION      2791
#define IDC_ADV_MIX_RELEASE          2792
#define IDC_ADV_MIX_ATTENUATION_SPIN 2793
#define IDC_ADV_MIX_RELEASE_SPIN     2794
#define IDC_ADV_SOURCE_LIST          2796
#define IDC_ADV_LINE_SET             2797
#define IDC_ADV_DESCRIPTION          2805

// The quick-settings panel: its buttons run from IDC_QUICK_CONNECT to IDC_QUICK_LANGUAGE;
// preset n's button is IDC_QUICK_MODE + n - 1. Its password dialog.
#define IDC_QUICK_CONNECT        2819
#define IDC_QUICK_MINIMIZE       2820
#define IDC_QUICK_CLOSE          2821
#define IDC_QUICK_MODE           2822
#define IDC_QUICK_ADVANCED       2832
#define IDC_QUICK_MODE_SELECTION 2833
#define IDC_QUICK_RETURN         2834
#define IDC_QUICK_LANGUAGE       2835
#define IDC_PW_PASSWORD          2818
#define IDC_PW_CLOSE             2819
#define IDC_PW_MINIMIZE          2820

// The pair link question, the connect dialog, the data view and the group choice.
#define IDC_CHLINK_SECOND   2258
#define IDC_CHLINK_FIRST    2259
#define IDC_CONNECT_USB     1798
#define IDC_CONNECT_WIFI    1799
#define IDC_CONNECT_COM     1888
#define IDC_CONNECT_PORT    1896
#define IDC_DATAVIEW_PRINT  1366
#define IDC_DATAVIEW_LIST   1367
#define IDC_DATAVIEW_EXPORT 1369
#define IDC_GROUPNUM_1      2819
#define IDC_GROUPNUM_2      2820
#define IDC_GROUPNUM_3      2821
#define IDC_GROUPNUM_PROMPT 2834

// The output curves' toggles (the runs their message map covers) and the warning's text.
#define IDC_CURVE_TOGGLE_FIRST 2819
#define IDC_CURVE_TOGGLE_LAST  2840
#define IDC_WARN_TEXT          2753

// The edit field the system gives a drop-down combo box.
#define IDC_COMBO_EDIT 1001
