#pragma once
// A sub-report: rows of their own printed under a band of the report that holds it (the items
// of each order under the order's header). Its bands flow on the parent's pages, and its
// summary's sums cover the sub-report's rows of that printing only.

#include <functional>

#include "platform/print/Report.h"

namespace print {

struct SubReport {
    // Runs before each printing, while the parent is on its row (the rows reopened for it).
    std::function<void()> beforePrint;
    Band header;   // once per printing, before the first row (printed also with no rows)
    Band detail;   // once per row
    Band summary;  // once per printing, after the last row
    // The rows of the detail band; not owned. nullptr prints the header and summary alone.
    RowSource* rows = nullptr;
};

}  // namespace print
