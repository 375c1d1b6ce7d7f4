// The share server of the cloud pages: one fixed address, plain HTTP, and its paths.
#pragma once

const char *const SHARE_SERVER_ADDRESS = "10.10.100.254";
const unsigned short SHARE_SERVER_PORT = 9305;
// Every request of the cloud pages gives up after this long without progress.
const unsigned SHARE_SERVER_TIMEOUT_MS = 8000;

const char *const SHARE_PATH_LOGIN = "/sound/dologin";
const char *const SHARE_PATH_BRAND = "/platform/sound/getBrand";
const char *const SHARE_PATH_MOTORCYCLE = "/platform/sound/getMotorcycle";
const char *const SHARE_PATH_MODEL = "/platform/sound/getModel";
const char *const SHARE_PATH_STYLE = "/platform/sound/getSoundStyle";
const char *const SHARE_PATH_UPLOAD = "/upload/uploadPic";
const char *const SHARE_PATH_ADD_SOUND = "/tuner/sound/addSound";
