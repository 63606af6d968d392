// The row walks the speed comparisons time: every field of every row read, the numbers summed and
// the texts' lengths counted (kept from the optimiser), so that each layer does the same work.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <span>
#include <string>

#include "platform/data/Query.h"
#include "platform/erpdb/Connection.h"

namespace bench {

// Walks an open query from its current row to the end, as a grid reading it would; returns the
// rows read.
inline int walkQuery(data::Query& q) {
    double sum = 0;
    std::size_t chars = 0;
    int rows = 0;
    const int fields = q.fieldCount();
    for (; !q.eof(); q.next()) {
        for (int c = 0; c < fields; ++c) {
            const data::Field& field = q.field(c);
            if (field.dataType() == data::FieldType::String)
                chars += field.asString().size();
            else
                sum += field.asFloat();
        }
        ++rows;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
    return rows;
}

// Steps a bound statement to the end, viewing each row into `row` (one view per column) and
// copying its texts out; returns the rows read.
inline int walkStatement(erpdb::Statement& st, std::span<erpdb::ValueView> row) {
    double sum = 0;
    std::size_t chars = 0;
    int rows = 0;
    while (st.step()) {
        st.viewRow(row);
        for (const erpdb::ValueView& v : row) {
            switch (v.type) {
                case erpdb::ValueType::Integer:
                    sum += static_cast<double>(v.integer);
                    break;
                case erpdb::ValueType::Real:
                    sum += v.real;
                    break;
                case erpdb::ValueType::Text:
                    chars += std::string(v.bytes).size();
                    break;
                default:
                    break;
            }
        }
        ++rows;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
    return rows;
}

}  // namespace bench
