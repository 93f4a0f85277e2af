#pragma once

#include <string_view>

namespace recipe {

// The nearest double to a number text that passed the reader's grammar (a fraction or exponent
// present): an infinity of the text's sign beyond the double range, a zero below it.
double nearest_double(std::string_view text);

} // namespace recipe
