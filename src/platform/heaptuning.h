// Prepares the C heap for the instance table of a big file: several hundred thousand small
// blocks allocated once and kept. Where the C library allows, the heap grows in large steps,
// keeps freed memory for reuse and asks for large pages, so that first touching the memory
// does not dominate loading time. Does nothing elsewhere.
#pragma once

namespace quorvel {

void TuneHeapForLargeTables();

}  // namespace quorvel
