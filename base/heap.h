#pragma once
// The process heap and the large units. A unit of 30,000 entries is some 100,000 small
// blocks (12 MB), all freed when the next unit is loaded. glibc's defaults serve that
// badly: memory freed at the top of the heap goes back to the system at once and blocks
// from 128 KB on get fresh pages, so each read faults in every page anew; freed small
// blocks wait in "fast bins" until a larger request merges them all in one go; and every
// fresh 4 KB page costs a fault of its own (about 10 µs each on a virtual machine, 3,000
// of them for such a unit). Measured on a 30,000-entry unit, these took more time than
// the reading itself.

// Keeps up to 64 MB of freed memory for the next read, takes blocks up to 32 MB from the
// heap, merges freed blocks as they are freed, and asks for huge pages (2 MB) for the next
// 24 MB of the heap. On other systems than Linux with glibc it does nothing. The unit
// reader calls it before its first read; later calls do nothing.
void Heap_PrepareForLargeData();

// Hands the heap's free memory back to the system. The memory a large import worked in
// (the file, its parse, the records in between) is freed when it is done, but glibc
// keeps it for the process (up to the 64 MB above, and whatever lies below blocks still
// in use); called after such work. On other systems it does nothing.
void Heap_ReturnFreed();
