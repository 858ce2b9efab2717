// SPDX-License-Identifier: MIT
// Conversions between the UTF-8 of file names here and the UTF-16 of Windows.
#ifndef MIRVANE_PLATFORM_UTF16_H
#define MIRVANE_PLATFORM_UTF16_H

#include <string>

#include "com_base.h"

namespace mirvane {

// False when `text` is not well-formed UTF-8, and `wide` then holds only a part.
bool Utf8ToUtf16(const std::string& text, std::u16string& wide);

// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(const std::u16string& wide);

// The text up to its terminating zero; an empty text for null.
std::u16string WideText(const WCHAR* text);

}  // namespace mirvane

#endif
