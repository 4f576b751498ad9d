// The scenario reader's fuzz entry, callable by name so that the corpus test
// can replay it beside the room link's own entry.
#pragma once

#include <cstddef>
#include <cstdint>

int FuzzScenarioReader(const uint8_t* data, size_t size);
