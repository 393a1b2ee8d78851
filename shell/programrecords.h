#pragma once
// Every program-wide record of every subsystem back to its start value: the ground's
// records (Records_Reset) and those owned by the lesson files, the lesson manager and the
// study subsystem. Test fixtures and benchmarks start from here.

void Program_ResetRecords();
