// The system's code page: the game keeps, draws and sends its text in GBK;
// the desktop's input method and the scenario files speak UTF-8.
#pragma once

#include <cstddef>
#include <string>

// UTF-8 to GBK; false when a byte is no UTF-8 or a character has no GBK form.
bool Utf8ToGbk(const std::string& utf8, std::string& gbk);

// UTF-8 to GBK character by character: a character that GBK cannot hold, and
// a byte that is no UTF-8, is left out and counted in `dropped`.
std::string Utf8ToGbkDropping(const std::string& utf8, size_t& dropped);

// Bytes of the UTF-8 character that starts at `i` (1 to 4), 0 when the bytes
// there are no UTF-8 character.
size_t Utf8CharLength(const std::string& text, size_t i);

// GBK's two-byte characters: a lead byte and a trail byte.
inline bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
inline bool IsGbkTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }
