// PNG files read and written with libpng directly for the engine's common
// cases: pictures of 8-bit RGB or RGBA go straight into a texture's pixels,
// and screenshots are compressed for speed rather than size (both were most of
// a headless run's start-up).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/win/wintypes.h"

// An 8-bit RGB or RGBA PNG, not interlaced and with no transparent colour, as 0xAARRGGBB
// pixels row after row; false for any other file, and for one that cannot be read (the caller
// then reads it the general way, which says why). Pictures of more than maxPixels pixels are
// left to the caller too.
bool ReadPlainPng(const char* filename, size_t maxPixels, std::vector<DWORD>& pixels, int& width, int& height);

// 0xAARRGGBB pixels, rows pitch bytes apart, as an RGBA PNG; false with the reason.
bool WriteFastPng(const char* filename, const void* pixels, int width, int height, int pitch, std::string& error);
