// Prepares the C heap for the instance table of a big file: several hundred thousand small
// blocks allocated once and kept. Where the C library allows, the heap grows in large steps,
// keeps freed memory for reuse and asks for large pages, so that first touching the memory
// does not dominate loading time. Does nothing elsewhere.
#pragma once

#include <cstddef>

namespace quorvel {

void TuneHeapForLargeTables();

// Asks for large pages behind a big block that is not yet touched (the room just reserved for a
// table): each first touch of a small page costs a fault, of a large page one for 512 of them.
// Blocks of less than a few large pages, and systems without the advice, are left as they are.
void AdviseLargePages(const void* data, std::size_t bytes);

// Makes room for count elements in a vector (or string), with large pages where that pays.
template <class Vector>
void ReserveLarge(Vector& v, std::size_t count) {
  v.reserve(count);
  AdviseLargePages(v.data(), v.capacity() * sizeof(*v.data()));
}

}  // namespace quorvel
