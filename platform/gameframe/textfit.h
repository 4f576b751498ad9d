// A text kept inside the field it is drawn in: shortened between whole GBK
// characters, with an ellipsis where something was left out.
#pragma once

#include <string>

namespace gcn {
class Font;
}

// The GBK text whole when it is at most `width` pixels wide in the font; else
// its longest start of whole characters that leaves room for an ellipsis,
// followed by the ellipsis (the ellipsis alone when nothing else fits, an empty
// text when not even that fits). A lead byte that the text ends on, half a
// character, is never drawn.
std::string FitTextToWidth(const std::string& text, const gcn::Font& font, int width);
