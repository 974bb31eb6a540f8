#pragma once
// The columns of one processing-list line for the print and tally tests: line
// number n (page and row follow from it, 20 rows a page), diameter, shape
// number, cut length and pieces; columns given in `more` win.

#include <QVariant>
#include <QVariantMap>

namespace qmv::test {

inline QVariantMap listLine(int n, int futosa, const QVariant& shape, const QVariant& cut, int total,
                            QVariantMap more = {})
{
    auto put = [&more](const char* c, const QVariant& v) {
        if (!more.contains(QString::fromUtf8(c)))
            more.insert(QString::fromUtf8(c), v);
    };
    put("行No", n);
    put("頁", (n - 1) / 20 + 1);
    put("行", (n - 1) % 20 + 1);
    put("太さ", futosa);
    put("形状No", shape);
    put("伸切寸", cut);
    put("合計", total);
    put("本数", total);
    put("ヶ所", 1);
    return more;
}

} // namespace qmv::test
