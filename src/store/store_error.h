#pragma once

#include "user_facing_error.h"

namespace recipe {

// A store file that could not be written. message() is the system's description, for the user.
class StoreError : public UserFacingError {
public:
    using UserFacingError::UserFacingError;
};

} // namespace recipe
