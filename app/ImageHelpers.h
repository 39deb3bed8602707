// Image-format identifiers by file extension and centring of a video frame in a larger frame.
#pragma once

#include <cstddef>

#include "platform/win32/wintypes.h"

// The format identifier of the first encoder whose extension list holds extension (".png", any
// case); all zero when extension is null or no encoder matches.
GUID GetEncoderClsid(const wchar_t* extension);

// Copies the source frame into the middle of the destination frame (sizes are {width, height},
// lengths in bytes). False, with nothing changed, when a pointer is null, a size is not positive, a
// length does not match its size, or the source is wider or higher than the destination. Margins are
// left as they are.
bool CopyImageCentered(BYTE* destination, const BYTE* source, std::size_t destinationLength,
                       std::size_t sourceLength, SIZE destinationSize, SIZE sourceSize, int bytesPerPixel);
