#pragma once
// The one error of the base helpers: a date or number beyond what the ERP database can store.
// Its text is the database's own message, so a screen that converts a value and the engine that
// stores it report the same words; the engine's own errors derive from it (OracleError.h).

#include <stdexcept>
#include <string>

namespace base {

class ValueError : public std::runtime_error {
  public:
    // `message` is the full text, code included.
    explicit ValueError(const std::string& message) : std::runtime_error(message) {}
};

inline constexpr const char* kYearOutOfRange =
    "ORA-01841: (full) year must be between -4713 and +9999, and not be 0";
inline constexpr const char* kNumericOverflow = "ORA-01426: numeric overflow";

}  // namespace base
