// The check of a text that its field shortened.
#pragma once

#include <string>

// The shown GBK text is a start of the full one, cut between whole characters,
// followed by the ellipsis.
void ExpectShortened(const std::string& shown, const std::string& full);
