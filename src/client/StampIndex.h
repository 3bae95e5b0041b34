#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

// The stamp index "stamps/stamps.def": the ids of the stamp list back to back, newest
// first, then one zero byte. A stamp id is 8 lower-case hexadecimal digits of the
// creation second and 2 of a per-second counter; only such ids ever name a file.

// Whether the text is a well-formed stamp id: exactly ten lower-case hexadecimal digits.
bool is_stamp_id(const std::string& id);

// The id of the stamp made in that second with that counter (0 to 255).
std::string stamp_id(uint32_t seconds, int counter);

// The ids of an index file in order, up to its terminating zero byte; records that are
// no well-formed id (a short last record, stray bytes) are skipped.
std::list<std::string> read_stamp_index(const std::vector<unsigned char>& bytes);

// The index file holding the ids in order.
std::vector<unsigned char> stamp_index_bytes(const std::list<std::string>& ids);
