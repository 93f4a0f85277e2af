#pragma once

#include <gmpxx.h>

#include <optional>
#include <string_view>

namespace fuzz_reference {

// An independent reading of amount text, for a subset simple enough to state in a few lines: ASCII
// digits, signs, '.', '/', 'e' and 'E' in pieces separated by spaces and tabs, exponents of at most
// four digits. Outside that subset: Skip. Inside it: Invalid, or Value with the exact sum.
struct ExactAmount {
    enum Kind { Skip, Invalid, Value } kind = Skip;
    mpq_class sum;
};

// fractions_allowed false reads decimal number text instead: one piece, no '/'.
ExactAmount exact_amount(std::string_view text, bool fractions_allowed);

} // namespace fuzz_reference
