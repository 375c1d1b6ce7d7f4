// The share server of the cloud pages: one fixed address, plain HTTP, and its paths.
#pragma once

// The share server's own address (a documentation range, held by the tests' stand-in);
// never the processor's Wi-Fi module, which the program's logins must not reach.
const char *const SHARE_SERVER_ADDRESS = "198.51.100.57";
const unsigned short SHARE_SERVER_PORT = 9305;
// Every step of a request of the cloud pages (connect, send, each wait for data) gives
// up after this long, and the whole request after the second limit.
const unsigned SHARE_SERVER_TIMEOUT_MS = 8000;
const unsigned SHARE_SERVER_REQUEST_LIMIT_MS = 20000;
// No reply of the share server (one line of JSON) comes near this size.
const unsigned SHARE_SERVER_REPLY_LIMIT = 512 * 1024;

const char *const SHARE_PATH_LOGIN = "/sound/dologin";
const char *const SHARE_PATH_BRAND = "/platform/sound/getBrand";
const char *const SHARE_PATH_MOTORCYCLE = "/platform/sound/getMotorcycle";
const char *const SHARE_PATH_MODEL = "/platform/sound/getModel";
const char *const SHARE_PATH_STYLE = "/platform/sound/getSoundStyle";
const char *const SHARE_PATH_UPLOAD = "/upload/uploadPic";
const char *const SHARE_PATH_ADD_SOUND = "/tuner/sound/addSound";

// The test server of the local network that takes single files: no address of its own is
// known, so it is the share server's host, on its own port.
const char *const TEST_UPLOAD_SERVER_ADDRESS = SHARE_SERVER_ADDRESS;
const unsigned short TEST_UPLOAD_SERVER_PORT = 81;
const char *const TEST_UPLOAD_PATH = "/crm.php?m=Test&a=uploadpic";
