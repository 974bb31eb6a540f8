#pragma once
// What the tally benchmarks share: the figures of a processing list that a
// tally reads, to check after each iteration that the list a benchmark
// tallies is still the list it set up.

#include "platform/db/Database.h"

#include <QSqlQuery>

#include <array>

namespace qmv::bench {

// The list's line count and the sums of what a tally reads of each line.
struct ListFigures {
    std::array<double, 8> sums{};

    static ListFigures of(Database& db)
    {
        ListFigures f;
        QSqlQuery q = db.exec(QStringLiteral("SELECT COUNT(*), TOTAL(太さ), TOTAL(伸定尺), TOTAL(伸総計), TOTAL(合計), "
                                             "TOTAL(本数), TOTAL(階), TOTAL(部位) FROM 加工テーブル"));
        if (q.next())
            for (size_t i = 0; i < f.sums.size(); ++i)
                f.sums[i] = q.value(int(i)).toDouble();
        return f;
    }
    friend bool operator==(const ListFigures&, const ListFigures&) = default;
};

// Stops `state` with an error when the list no longer has the figures it
// was set up with; untimed.
template <typename State> void checkListWhole(State& state, Database& db, const ListFigures& setUp)
{
    state.PauseTiming();
    if (ListFigures::of(db) != setUp)
        state.SkipWithError("the list is not the list the benchmark set up");
    state.ResumeTiming();
}

} // namespace qmv::bench
