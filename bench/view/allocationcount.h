// C++ allocations made by the program so far (every operator new).
#pragma once

long AllocationCount();
