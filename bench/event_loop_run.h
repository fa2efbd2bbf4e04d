// Letting a benchmark's window run for a while the way the application runs
// it: in an event loop that sleeps until the next timer or port event.
// QTest's waits instead sleep in 10 ms steps between their event passes,
// which adds wake-ups to the CPU figures and delays port events and ticks.
#pragma once

void RunEventLoopFor(int milliseconds);
