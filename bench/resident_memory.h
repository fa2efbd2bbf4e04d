// The memory a benchmark's process holds, read from the kernel.
#pragma once

// The resident set size in megabytes; 0 where the system does not tell.
double ResidentMegabytes();
