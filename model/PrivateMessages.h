// Every private window message of the program, in one table so that collisions show.
// Two messages may share a number only when no window can receive both.
#pragma once
#include "framework/WinTypes.h"

// Command engine (posted to the main view).
#define WM_PRESET_RECEIVED        (WM_USER + 110)
#define WM_ALL_PRESETS_RECEIVED   (WM_USER + 111)
#define WM_ROUTING_RECEIVED       (WM_USER + 112)  // sent, not posted: system items 6 and 7
#define WM_DEVICE_STATUS          (WM_USER + 113)
#define WM_RELOAD_EFFECT          (WM_USER + 119)  // nothing posts it
#define WM_DEVICE_UNUSED_120      (WM_USER + 120)  // handled by doing nothing
#define WM_NET_DATA               (WM_USER + 600)  // nothing posts it: the network link feeds the engine
#define WM_TRANSFER_PROGRESS      (WM_USER + 150)
#define WM_FIRMWARE_UPDATE_DONE   (WM_USER + 151)
#define WM_DEVICE_NEEDS_UPDATE    (WM_USER + 160)
#define WM_DEVICE_VERSION         (WM_USER + 161)
#define WM_WIFI_RESET_RESULT      (WM_USER + 300)
#define WM_FACTORY_RESET_RESULT   (WM_USER + 305)  // lParam 1 done, 0 refused, 2 no answer

// The view to itself after a preset file was read.
#define WM_PRESET_FILE_LOADED     (WM_USER + 501)

// Change scanner.
#define WM_PRESET_NAME_CHANGED    (WM_USER + 162)

// Links, I/O thread and connection.
#define WM_NET_RECONNECT          (WM_USER + 153)
#define WM_LINK_FAILED            (WM_USER + 154)
#define WM_USB_REOPEN             (WM_USER + 155)
#define WM_AUTO_CONNECT           (WM_USER + 156)
#define WM_NET_CONNECTED          (WM_USER + 157)
#define WM_NET_DEVICE_FOUND       (WM_USER + 500)

// Firmware update dialog.
#define WM_UPGRADE_RECONNECT_FAILED (WM_USER + 158)
#define WM_UPGRADE_POLL_RESULT    (WM_USER + 200)
#define WM_UPGRADE_POLL_TRY       (WM_USER + 204)  // poll thread -> dialog: try to open now
#define WM_UPGRADE_STATUS_TEXT    (WM_USER + 205)  // a worker changed the status line

// Controls (to their owner).
#define WM_SKINBTN_UNCHECK        (WM_USER + 16)
#define WM_EQGRAPH_CHANGE         (WM_USER + 100)
#define WM_EQGRAPH_KILLFOCUS      (WM_USER + 101)
#define WM_EQGRAPH_SELECT         (WM_USER + 102)
#define WM_SLIDER_ACTIVATE        (WM_USER + 201)
#define WM_BITBTN_MOUSE           (WM_USER + 220)
#define WM_BITBTN_RCLICK          (WM_USER + 221)
#define WM_XPBTN_REPEAT           (WM_USER + 301)
// The skin button's auto-repeat once shared +300 with WM_WIFI_RESET_RESULT; it has its own now.
#define WM_SKINBTN_REPEAT         (WM_USER + 302)
#define WM_CTRL_MOUSEMOVE         (WM_USER + 602)
#define WM_PROGRESS_LATEST        (WM_USER + 230)  // a progress bar to itself: show the latest position
#define WM_COMBOXBTN_SELCHANGE    (WM_USER + 802)
#define WM_DROP_DISMISS           (WM_USER + 803)  // an open list to itself: close, nothing picked
#define WM_NUMSPIN_DELAYSTEP      (WM_USER + 1100)
#define WM_SLIDER_MOVING          (WM_USER + 9425)
#define WM_SLIDER_MOVED           (WM_USER + 9426)

// Cloud share upload page (to itself, after a brand was picked; wParam = the brand id).
#define WM_BRAND_CHANGED          (WM_USER + 1001)

// Posted by the view and the pages to themselves from their key pre-translation.
#define WM_EDIT_NAVIGATE          (WM_USER + 700)
#define WM_EDIT_COMMIT            (WM_USER + 701)

// Pages and strips (to the view).
#define WM_STRIP_ON_CHANGED       (WM_USER + 202)
#define WM_SELECT_CHANNEL         (WM_USER + 203)
#define WM_ASSIGN_SPEAKER         (WM_USER + 225)
#define WM_OUTPUT_LEVEL_CHANGED   (WM_USER + 206)

// Output strips and the output page (to the view unless said). A strip's route toggle k
// posts WM_STRIP_MIX1 + k - 1; wParam is an output index 0..11 for all of them.
// Ctrl+C and Ctrl+V of a strip or a route-mix panel are posted to itself.
#define WM_COPY_CHANNEL           (WM_USER + 204)  // a strip to itself (Ctrl+C)
#define WM_PASTE_CHANNEL          (WM_USER + 205)  // a strip to itself (Ctrl+V); the page: from, to
#define WM_OUTPUT_PHASE_CHANGED   (WM_USER + 207)  // nothing sends it
#define WM_OUTPUT_DELAY_CHANGED   (WM_USER + 208)
#define WM_STRIP_MIX1             (WM_USER + 209)  // .. WM_USER + 224 for toggle 16
#define WM_APPLY_DEFAULT_MIX      (WM_USER + 226)  // nothing sends it
#define WM_OUTPUT_LINK_CHANGED    (WM_USER + 227)
#define WM_LINK_GROUPS_CHANGED    (WM_USER + 302)  // channel link dialog -> output page
#define WM_STRIP_MIX_IGNORED      (WM_USER + 303)  // the view's handler does nothing; nothing sends it
#define WM_RESET_LINK_MODE        (WM_USER + 304)  // view -> output page, sent
#define WM_CHOICE_STRIP_CHANGED   (WM_USER + 8025)  // -> parent: lParam entry from 1

// The input page and the level and delay page. The mode bar posts WM_INPUT_MODE_SELECTED
// to the input page; the two pages post WM_INPUT_TYPE_SYNC to each other before they change
// the source; nothing sends the other two.
#define WM_INPUT_BAND_FOCUS       (WM_USER + 102)
#define WM_INPUT_MODE_SELECTED    (WM_USER + 401)
#define WM_INPUT_SOURCE_REFRESH   (WM_USER + 600)
#define WM_INPUT_TYPE_SYNC        (WM_USER + 601)

// The gain strip, the input-mix page and the page toggle. The mix level messages carry
// output, source and level by value (pages/input/MixSources.h).
#define WM_GAIN_STRIP_CHANGED     (WM_USER + 8024)  // gain strip -> view: lParam level 0..66
#define WM_SHOW_EDIT_PAGE         (WM_USER + 8026)  // nothing sends it
#define WM_MIX_REDRAW_METER       (WM_USER + 8028)  // the page to itself: wParam source
#define WM_MIX_REQUEST_CHANNEL    (WM_USER + 8029)  // nothing sends it
#define WM_MIX_SET_LEVEL          (WM_USER + 8030)  // the page to itself
#define WM_MIX_LEVEL_CHANGED      (WM_USER + 8031)  // page -> view
#define WM_MIX_SELECT_CHANNEL     (WM_USER + 8032)  // page -> view

// The machine-preset manager to itself (no parameters).
#define WM_PRESET_SAVE_AS_REQUEST (WM_USER + 400)
#define WM_PRESET_LOAD_REQUEST    (WM_USER + 401)
#define WM_PRESET_DELETE_REQUEST  (WM_USER + 402)
