// Every layout, skin and pixel font of the program is drawn for 96 dots per inch. The
// program runs unaware of the display's DPI (so the system does not scale its windows) and
// makes the device-capability query of its own process answer 96, whatever the display's
// real setting: the query's entry is overwritten with "return 96". As a consequence every
// capability reads 96 inside the process, not only the resolutions.
#pragma once

void RunUnawareOfDpi();
