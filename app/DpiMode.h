// Every layout, skin and pixel font of the program is drawn for 96 dots per inch. The
// program runs unaware of the display's DPI, so the system answers 96 for the logical
// resolution and scales the windows itself; all other device capabilities keep their
// real values.
#pragma once

void RunUnawareOfDpi();
