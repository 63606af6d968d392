// Splitting a script into statements: ';' outside strings and comments, blocks to their "/"
// line, line numbers of the script, and a fault anywhere reported instead of dropped.

#include <gtest/gtest.h>

#include "platform/erpdb/Error.h"
#include "platform/erpdb/Script.h"

namespace erpdb {
namespace {

std::vector<std::string> shown(std::string_view script) {
    std::vector<std::string> out;
    for (const auto& s : splitScript(script)) out.push_back(std::to_string(s.line) + ":" + s.text);
    return out;
}

TEST(ScriptTest, SplitsStatementsAndBlocksWithTheirLines) {
    EXPECT_EQ(shown("SELECT 'a;b' FROM DUAL; -- x;\n"
                    "BEGIN\n  NULL;\nEND;\n/\n"
                    "DELETE T /* ; */;\n"
                    "DECLARE\n  x NUMBER;\nBEGIN x := 1; END;\n  /  \n"
                    "SELECT 2 FROM DUAL"),
              (std::vector<std::string>{
                  "1:SELECT 'a;b' FROM DUAL", "2:BEGIN\n  NULL;\nEND;", "6:DELETE T /* ; */",
                  "7:DECLARE\n  x NUMBER;\nBEGIN x := 1; END;", "11:SELECT 2 FROM DUAL"}));
    EXPECT_EQ(shown(" ;; \n"), std::vector<std::string>{});
}

TEST(ScriptTest, AFaultIsReportedWhereverItStands) {
    for (const char* script : {"'never closed", "SELECT 1 FROM DUAL;\n'never closed",
                               "SELECT 1 FROM DUAL; /* open", "BEGIN NULL; END;\n/\n\"x",
                               // a "/" line inside a block's string ends the block there
                               "BEGIN :a := 'it''s\n/\nnot the end'; END;\n/\n"}) {
        EXPECT_THROW(splitScript(script), Error) << script;
    }
}

TEST(ScriptTest, ALongScriptSplitsInOnePass) {
    std::string script;
    for (int i = 0; i < 20000; ++i) script += "INSERT INTO T VALUES (" + std::to_string(i) + ");\n";
    auto statements = splitScript(script);
    ASSERT_EQ(statements.size(), 20000u);
    EXPECT_EQ(statements.back().line, 20000);
    EXPECT_EQ(statements.back().text, "INSERT INTO T VALUES (19999)");
}

}  // namespace
}  // namespace erpdb
