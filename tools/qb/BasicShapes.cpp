#include "BasicShapes.h"

#include <QStringList>

namespace qmv::qb {

namespace {

// A command row: one blank, the four-letter command, two blanks, parameters.
// Shape space is 8000 by 4000 with y up; LINE's sixth parameter empty draws
// a line, "B" a box. SIZE places the value of dimension n.
struct Shape {
    int code;
    const char* formula;
    QStringList commands;
};

QString row(const char* command, const QString& params)
{
    return QStringLiteral(" %1  %2").arg(QLatin1String(command), params);
}

QString line(int x1, int y1, int x2, int y2, const QString& mode = QString())
{
    return row("LINE", QStringLiteral("%1,%2,%3,%4,0,%5").arg(x1).arg(y1).arg(x2).arg(y2).arg(mode));
}

QString size(int n, int x, int y)
{
    return row("SIZE", QStringLiteral("%1,%2,%3").arg(n).arg(x).arg(y));
}

QString arc(int x, int y, int r, const char* start, const char* end)
{
    return row("CIRC", QStringLiteral("%1,%2,%3,0,%4,%5").arg(x).arg(y).arg(r).arg(
                           QLatin1String(start), QLatin1String(end)));
}

const std::vector<Shape>& shapes()
{
    static const std::vector<Shape> list = {
        // 1: straight bar, length a.
        {1, "a", {line(1000, 2000, 7000, 2000), size(1, 3700, 2700)}},
        // 2: L, a along the bottom, b up the side.
        {2, "a+b",
         {line(1500, 3400, 1500, 1200), line(1500, 1200, 6500, 1200), size(1, 3800, 1000),
          size(2, 600, 2500)}},
        // 3: U, legs a and c on a base b.
        {3, "a+b+c",
         {line(1500, 3400, 1500, 1200), line(1500, 1200, 6500, 1200), line(6500, 1200, 6500, 3400),
          size(1, 600, 2500), size(2, 3800, 1000), size(3, 6700, 2500)}},
        // 4: crank, a low, b across, c high.
        {4, "a+b+c",
         {line(500, 1200, 3000, 1200), line(3000, 1200, 5000, 3000), line(5000, 3000, 7500, 3000),
          size(1, 1500, 1000), size(2, 4200, 2000), size(3, 6000, 3600)}},
        // 5: closed hoop, a wide, b high, with a lap c.
        {5, "2*(a+b)+c",
         {line(2000, 800, 6000, 3200, QStringLiteral("\"B\"")), line(2000, 3200, 2600, 2600),
          size(1, 3800, 700), size(2, 6200, 2200), size(3, 2700, 3000)}},
        // 6: straight bar a with a hook of length b at each end.
        {6, "a+2*b",
         {line(1500, 1500, 6500, 1500), arc(1500, 1900, 400, "1.5708", "4.7124"),
          line(1500, 2300, 2000, 2300), arc(6500, 1900, 400, "4.7124", "1.5708"),
          line(6500, 2300, 6000, 2300), size(1, 3800, 1300), size(2, 700, 3000)}},
    };
    return list;
}

} // namespace

std::vector<ShapeRow> basicShapes()
{
    std::vector<ShapeRow> rows;
    for (const Shape& s : shapes()) {
        int inner = 0;
        // Every row carries the formula: readers take the first row's, and a
        // copy into a shape pattern stays complete whichever rows it takes.
        for (const QString& c : s.commands)
            rows.push_back({s.code, ++inner, c, QString::fromLatin1(s.formula)});
    }
    return rows;
}

} // namespace qmv::qb
