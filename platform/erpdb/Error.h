#pragma once
// The one error rule of the stand-in engine: every failure of the engine, of a statement or of a
// server routine is thrown as erpdb::Error, carrying an Oracle error code and an Oracle-like text
// ("ORA-20001: text"), so that the error window and the error package can word it. No password
// ever appears in an Error's text.

#include <stdexcept>
#include <string>

namespace erpdb {

// Oracle error codes the engine raises (negative, as Oracle's SQLCODE).
namespace code {
inline constexpr int kUniqueViolated = -1;        // ORA-00001: unique constraint (...) violated
inline constexpr int kInvalidSql = -900;          // ORA-00900: invalid SQL statement
inline constexpr int kInvalidIdentifier = -904;   // ORA-00904: invalid identifier
inline constexpr int kTableMissing = -942;        // ORA-00942: table or view does not exist
inline constexpr int kNotAllBound = -1008;        // ORA-01008: not all variables bound
inline constexpr int kLogonDenied = -1017;        // ORA-01017: invalid username/password
inline constexpr int kBadBind = -1036;            // ORA-01036: illegal variable name/number
inline constexpr int kNullInsert = -1400;         // ORA-01400: cannot insert NULL into (...)
inline constexpr int kNoDataFound = -1403;        // ORA-01403: no data found
inline constexpr int kTooManyRows = -1422;        // ORA-01422: exact fetch returns more ...
inline constexpr int kInvalidNumber = -1722;      // ORA-01722: invalid number
inline constexpr int kBadDate = -1858;            // ORA-01858/01861: text is no date
inline constexpr int kRoleDenied = -1979;         // ORA-01979: missing or invalid password for role
inline constexpr int kSequenceMissing = -2289;    // ORA-02289: sequence does not exist
inline constexpr int kParentMissing = -2291;      // ORA-02291: parent key not found
inline constexpr int kChildExists = -2292;        // ORA-02292: child record found
inline constexpr int kNotConnected = -3114;       // ORA-03114: not connected to ORACLE
inline constexpr int kPlsql = -6550;              // ORA-06550: PL/SQL compilation error
inline constexpr int kCurrvalUndefined = -8002;   // ORA-08002: CURRVAL not yet defined
inline constexpr int kApplicationError = -20001;  // RAISE_APPLICATION_ERROR(-20001, ...)
inline constexpr int kEngine = -600;              // ORA-00600: engine failure (I/O, corrupt)
}  // namespace code

class Error : public std::runtime_error {
  public:
    // what() is "ORA-" followed by the code's absolute value in five digits, ": " and the text
    // (Error(-20001, "Pedido bloqueado") gives "ORA-20001: Pedido bloqueado").
    Error(int oracleCode, std::string text);

    // The negative Oracle code.
    int code() const { return code_; }
    // The text without the "ORA-nnnnn: " prefix.
    const std::string& text() const { return text_; }

  private:
    int code_;
    std::string text_;
};

// "ORA-" + five digits of |code| + ": " + text.
std::string formatOracleMessage(int oracleCode, const std::string& text);

}  // namespace erpdb
