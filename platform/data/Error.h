#pragma once
// The one error rule of the dataset layer: every failure is thrown. Misuse of a dataset, a
// field, a parameter or a connection throws data::Error with a text that names the dataset,
// field or parameter concerned; a database failure reaches the caller as the engine's
// erpdb::Error (an Oracle-like text) unchanged, so the error window can word it. Events of
// datasets and fields may throw anything; the exception leaves the operation that fired the
// event after the dataset has been put back in a consistent state. The silent abort of a user
// action is the form layer's concern and is not defined here.

#include <stdexcept>
#include <string>

namespace data {

class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace data
