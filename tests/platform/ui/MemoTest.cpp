// A memo's lines with a wrap width, and deleting one of them.

#include <gtest/gtest.h>

#include "platform/ui/Edits.h"

namespace {

TEST(MemoTest, LinesWrapAfterTheLastBlankThatFits) {
    ui::Memo memo;
    memo.setWrapWidth(10);
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // clang-format off
        {"", {}},
        {"curta\r\noutra", {"curta", "outra"}},
        {"uma linha longa demais", {"uma linha ", "longa ", "demais"}},
        {"abcdefghijklmnop fim", {"abcdefghij", "klmnop fim"}},  // a longer word breaks at the width
        {"exatamente", {"exatamente"}},
        {"ação é bom demais", {"ação é ", "bom demais"}},          // characters, not bytes
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        memo.setText(c.text);
        EXPECT_EQ(memo.lines(), c.lines);
    }
    memo.setWrapWidth(0);
    memo.setText("uma linha longa demais");
    EXPECT_EQ(memo.lines(), std::vector<std::string>{"uma linha longa demais"});
}

TEST(MemoTest, DeletingALineRewritesTheTextFromTheWrappedLines) {
    ui::Memo memo;
    memo.setWrapWidth(10);
    memo.setText("uma linha longa demais\nfim");
    memo.deleteLine(1);
    EXPECT_EQ(memo.text(), "uma linha \r\ndemais\r\nfim");
    memo.deleteLine(7);  // no such line
    EXPECT_EQ(memo.text(), "uma linha \r\ndemais\r\nfim");
}

}  // namespace
