// Chat text made safe to keep, show and send: GBK of at most a given number
// of bytes, stopped at the first zero byte, never splitting a character at
// the bound. A byte that starts no GBK character becomes '?', a control
// character a space, so that a line stays one line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace gcn {
class Font;
}

// Longest chat line in bytes, without a terminating zero.
constexpr size_t kChatLineMax = 255;

// The safe form of `size` bytes at `text` (null: empty), at most `maxBytes`
// long.
std::string SafeChatText(const char* text, size_t size, size_t maxBytes = kChatLineMax);

// Safe text cut into rows no wider than `width` pixels in the font, between
// characters (a row holds at least one character), never before a mark that
// ends a phrase (，。！？ and the like) when the character before it can go
// down with it; a width of 0 or less leaves it one row.
std::vector<std::string> WrapChatText(const std::string& text, const gcn::Font& font, int width);
