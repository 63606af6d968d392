#pragma once
// Splitting a script of Oracle statements: what the console reads and what the schema files and
// the demo seed hold.
//
// Rules: statements end with ';' outside strings, quoted identifiers and comments. An anonymous
// block (a statement that begins with BEGIN or DECLARE) runs to a line that holds only "/"
// (or to the end of the text). Empty statements are skipped.

#include <string>
#include <string_view>
#include <vector>

namespace erpdb {

struct ScriptStatement {
    std::string text;  // without the ending ';' (kept for blocks, whose END; belongs to them)
    int line = 1;      // line of the script where the statement begins
};

// Throws erpdb::Error (ORA-00900) naming the line and column of an unterminated string, quoted
// identifier or comment.
std::vector<ScriptStatement> splitScript(std::string_view script);

}  // namespace erpdb
