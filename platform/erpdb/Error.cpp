/*
 * Words errors in Oracle's style at construction: what() carries the prefix, text() does not.
 */
#include "platform/erpdb/Error.h"

#include <cstdio>
#include <cstdlib>

namespace erpdb {

std::string formatOracleMessage(int oracleCode, const std::string& text) {
    char prefix[24];
    // The sign is dropped and zeros pad: -942 gives "ORA-00942: ".
    std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", std::abs(oracleCode) % 100000);
    return prefix + text;
}

Error::Error(int oracleCode, std::string text)
    : std::runtime_error(formatOracleMessage(oracleCode, text)),
      code_(oracleCode),
      text_(std::move(text)) {}

}  // namespace erpdb
