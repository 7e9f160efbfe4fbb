#pragma once
// A command that cannot be carried out: its text becomes the answer's "error", and the run
// goes on.
#include <stdexcept>

struct DriveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
