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
