#pragma once
// The state of one database session (one Connection): what the ERP's Oracle server keeps per
// session, and what the host and its plug-ins share through the connection they all use.

#include <cstdint>
#include <map>
#include <string>

#include "platform/erpdb/Value.h"

namespace erpdb {

struct Session {
    // The logged-on account, upper-case ("DEMO"), and its numeric id (what UID gives).
    std::string user;
    std::int64_t uid = 0;
    // The current company (QUARN.PKG_QUARN.SET_EMPRESA / GET_EMPRESA); null until set.
    Value company;
    // The role enabled by SET ROLE, upper-case; empty when none is enabled.
    std::string role;
    // NLS settings under which texts convert to and from dates and numbers. The defaults are the
    // ones QUARN.SET_NLS_PARAMETERS sets, so a session converts the same way before and after it.
    std::string nlsDateFormat = "DD/MM/YYYY";
    // Decimal separator followed by the group separator (Oracle's NLS_NUMERIC_CHARACTERS).
    std::string nlsNumericCharacters = ",.";
    // Package variables by upper-case full name ("QUARN.PKG_QUARN.NO_INSERT"); a missing name
    // reads as null.
    std::map<std::string, Value> variables;
    // CURRVAL of each sequence used by this session, by upper-case full name ("QUARN.SQ_X").
    std::map<std::string, std::int64_t> currval;

    char decimalSeparator() const {
        return nlsNumericCharacters.empty() ? ',' : nlsNumericCharacters[0];
    }
    char groupSeparator() const {
        return nlsNumericCharacters.size() < 2 ? '.' : nlsNumericCharacters[1];
    }
};

}  // namespace erpdb
