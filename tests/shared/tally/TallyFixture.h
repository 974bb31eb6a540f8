#pragma once
// A data folder made by the creation tool with its first project open, and
// helpers to put complete lines into its processing list for the tallies.

#include "shared/list/ListFixture.h"

#include <QVariantMap>

namespace qmv::test {

class TallyTest : public ListTest {
protected:
    // A line numbered n of diameter `futosa`, standard length `metres`,
    // `bars` stock bars and `total` pieces of `cut` mm; page and row follow
    // from n. Columns given in `more` win.
    int64_t bar(int n, int futosa, double metres, int bars, int cut, int total, QVariantMap more = {})
    {
        auto put = [&more](const char* column, const QVariant& v) {
            const QString c = QString::fromUtf8(column);
            if (!more.contains(c))
                more.insert(c, v);
        };
        put("頁", (n - 1) / 20 + 1);
        put("行", (n - 1) % 20 + 1);
        put("太さ", futosa);
        put("伸定尺", metres);
        put("伸総計", bars);
        put("伸切寸", cut);
        put("合計", total);
        put("本数", total);
        put("ヶ所", 1);
        return addLine(n, more);
    }
};

} // namespace qmv::test
