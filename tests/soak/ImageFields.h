// Names of the bytes of the device image, for reports of a difference: "out[4].band[3]
// .wGain", and which bytes the soak leaves out of its comparison (and why).
#pragma once
#include <cstddef>
#include <string>

// The field that holds byte nOffset of a DEVICE_IMAGE, as a C expression.
std::string ImageFieldName(size_t nOffset);

// Why the byte at nOffset is not compared, or null when it is.
const char *ImageByteLeftOut(size_t nOffset);
