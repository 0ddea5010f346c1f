#pragma once
// The requests for memory that grow with a quote file: its bytes as they are
// read, and a line's text as it is decoded. Reading announces each one here
// before it makes it. The program's announcement does nothing; it stands
// alone in its file so that a test can link one of its own in its place that
// refuses the memory, as the system may, with std::bad_alloc.

namespace quoteshow {

enum class ReadingMemory { FileBytes, LineText };

void announceReadingMemory(ReadingMemory request);

} // namespace quoteshow
