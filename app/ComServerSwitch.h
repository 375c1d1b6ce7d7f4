// The two COM-server switches of the command line. Either one only registers or
// unregisters an empty server and ends the program before any window is made.
#pragma once

enum ComServerSwitch {
  COMSWITCH_NONE = 0,
  COMSWITCH_REGSERVER,
  COMSWITCH_UNREGSERVER,
};

// Scans the whole raw command line (program path included): after each '-' or '/'
// the rest of the line, compared without regard to case, must be exactly
// "RegServer" or "UnregServer"; otherwise the scan goes on after that character.
ComServerSwitch FindComServerSwitch(const char *pszCmdLine);
