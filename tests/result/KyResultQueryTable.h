#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/KyErrorClass.h"
#include "foundation/Kydtoa.h"
#include "result/KyResult.h"

// Query tables: each row asks one query of a filled result and of a result
// made from nothing and names both answers as text ("throws <text>" for a
// failure, "null"/"object" for pointers, numbers as the writers print them).

inline std::string shown(const std::string& text) { return text; }
inline std::string shown(int value) { return std::to_string(value); }
inline std::string shown(double value) { return ky_dtoa_format(value); }
inline std::string shown(bool value) { return value ? "true" : "false"; }
inline std::string shown(const void* object) { return object ? "object" : "null"; }

template <class Query>
std::string answer(Query query)
{
    try {
        return shown(query());
    } catch (const ErrorClass& error) {
        return "throws " + error.message;
    }
}

struct QueryRow {
    const char* query;
    std::string (*ask)(KyResult&);
    std::string filled;
    std::string empty;
};

// One row: the call as written, its answer on the filled result and on the
// empty one.
#define KY_QUERY(call, onFilled, onEmpty) \
    { #call, [](KyResult& r) { return answer([&] { return r.call; }); }, onFilled, onEmpty }

inline void expectAnswers(KyResult& filled, KyResult& empty, const std::vector<QueryRow>& rows)
{
    for (const QueryRow& row : rows) {
        SCOPED_TRACE(row.query);
        EXPECT_EQ(row.filled, row.ask(filled));
        EXPECT_EQ(row.empty, row.ask(empty));
    }
}
