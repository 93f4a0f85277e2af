#pragma once

namespace recipe::json_skip {

// The end of the array or object that starts at `begin` (its '[' or '{'): one past the bracket that
// closes it, found by counting the brackets outside strings and nothing else. A string ends at the
// first quotation mark not escaped by a backslash. Checks nothing more: the text up to the end may
// still not be JSON; but in text that is, the end found is the container's end. nullptr when
// `end` comes first. 64 bytes at a time, with SSE2 where there is SSE2.
const char *container_end(const char *begin, const char *end) noexcept;

} // namespace recipe::json_skip
