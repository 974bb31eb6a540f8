#pragma once
// The basic shapes a fresh master database starts with, so that a list can
// be entered, drawn and measured before the shape maker has been used.

#include <QString>
#include <vector>

namespace qmv::qb {

struct ShapeRow {
    int code;         // 形状コード
    int inner;        // 内部コード: drawing order within the shape
    QString command;  // 形状データ: one drawing command
    QString formula;  // 計算式: cut length over the dimensions a, b, ...
};

std::vector<ShapeRow> basicShapes();

} // namespace qmv::qb
