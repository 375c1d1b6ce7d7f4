// The machine's COM ports, for the firmware update dialog's port list.
#pragma once
#include "framework/Array.h"
#include "framework/String.h"
#include "framework/WinTypes.h"

struct COM_PORT_ENTRY {
  CString strDevicePath;  // the name to open: "\\.\COM5" or the device-interface path
  CString strRegName;     // the port name as the registry gives it; empty on the interface path
  CString strPortName;    // the name shown in lists
  BOOL bUsb = FALSE;      // the port belongs to a USB device
  CString strDescription;
};
typedef CArray<COM_PORT_ENTRY, COM_PORT_ENTRY &> COM_PORT_LIST;

// How the system is asked: the device interfaces of the COM-port class (version 5 on),
// probing COM1..COM16 (the NT family before 5) or the ports under HKLM\Enum (the others).
enum PortListPath { PORT_LIST_INTERFACES, PORT_LIST_PROBE, PORT_LIST_REGISTRY };
PortListPath PortListPathFor(const OSVERSIONINFOW &version);

// Fills the list (emptied first) by the path the system's version chooses. Where the
// device interfaces list none (Wine lists none), the serial ports of the device map. With
// bCheckOpen, ports that cannot be opened now are left out. FALSE with the reason in
// *pstrError when the system could not be asked; the entries found so far stay.
BOOL EnumSerialPorts(COM_PORT_LIST &arrPorts, BOOL bCheckOpen, CString *pstrError = nullptr);
// The same by the given path.
BOOL EnumSerialPortsOn(PortListPath path, COM_PORT_LIST &arrPorts, BOOL bCheckOpen, CString *pstrError = nullptr);
// The display rules: an empty name takes the registry name, an empty description the
// name, and a description "NAME (X)" loses its " (X)".
void FinishPortEntry(COM_PORT_ENTRY &entry);
// The text between the first "(" and the next ")" (or the end); empty without "(".
CString PortNameFromFriendlyName(const CString &strFriendly);
