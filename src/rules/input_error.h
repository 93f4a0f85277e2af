#pragma once

#include "user_facing_error.h"

namespace recipe {

// A validation failure with a complete sentence for the user. The command that started the work
// catches it and shows message() unchanged in an error box. The derived types below say which
// kind of value failed, for callers that treat one kind differently; their messages are shown
// like any other.
class InputError : public UserFacingError {
public:
    using UserFacingError::UserFacingError;
};

// Amount text (whole numbers, fractions, mixed numbers) that is no number; the message names the
// text.
class AmountTextError : public InputError {
public:
    using InputError::InputError;
};

// An ingredient table amount cell that is no decimal number; the message names the cell's text.
class AmountCellError : public InputError {
public:
    using InputError::InputError;
};

// Values that are numbers but whose result is too large for a double: a scale factor, a scaled
// amount, a total volume.
class NumberTooLargeError : public InputError {
public:
    using InputError::InputError;
};

} // namespace recipe
