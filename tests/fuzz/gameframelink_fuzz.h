// The room-link-into-the-dialog fuzz entry, callable by name so that the
// corpus test can replay it beside the game dialog's own entry.
#pragma once

#include <cstddef>
#include <cstdint>

int FuzzGameFrameLink(const uint8_t* data, size_t size);
