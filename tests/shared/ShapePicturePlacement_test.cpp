// Where the numbers and texts of shape pictures stand, over a fixed set of
// pictures: the basic shapes and several hundred made-up crowded ones (lines
// close round the figures, hatchings no place is clear of, circles, boxes,
// wide pens) under the list's picture and every tag picture. The places are
// compared with the ones recorded in ShapePicturePlacements.inc; a change to
// how a figure is placed must leave every one of them where it was.
//
// To record the places anew (only when the placement is meant to change):
// QMV_WRITE_PLACEMENTS=/tmp/placements.txt test_shared --gtest_filter='ShapePlacement.*'
// and paste the file between the brackets of the .inc file.

#include "shared/ShapePicture.h"

#include "SharedFixture.h"
#include "platform/print/PrintContext.h"
#include "qb/BasicShapes.h"
#include "shared/tags/TagPictures.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>

using namespace qmv;
using namespace qmv::shared;
using qmv::shared::tags::TagPicture;

namespace {

const char* const kRecorded =
#include "ShapePicturePlacements.inc"
    ;

// A fixed sequence of numbers, the same on every machine.
class Numbers {
public:
    explicit Numbers(uint64_t seed) : m_state(seed) {}
    // A number in [lo, hi].
    int in(int lo, int hi)
    {
        m_state += 0x9e3779b97f4a7c15ULL;
        uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        z ^= z >> 31;
        return lo + static_cast<int>(z % static_cast<uint64_t>(hi - lo + 1));
    }

private:
    uint64_t m_state;
};

struct Picture {
    QStringList commands;
    std::array<int32_t, 10> dims{};
};

// A made-up shape: a frame of lines and perhaps a circle or a box, a hatching
// now and then, the figures on or beside the lines, and a text or two.
Picture madeUp(Numbers& n)
{
    Picture pic;
    QStringList& c = pic.commands;
    if (n.in(0, 3) == 0)
        c << QStringLiteral(" DWID  %1").arg(n.in(1, 9));
    const int lines = n.in(2, 12);
    QList<QPoint> corners;
    QPoint at(n.in(0, 8000), n.in(0, 4000));
    for (int i = 0; i < lines; ++i) {
        const QPoint to = n.in(0, 1) ? QPoint(n.in(0, 8000), at.y()) : QPoint(at.x(), n.in(0, 4000));
        const QPoint end = n.in(0, 4) == 0 ? QPoint(n.in(0, 8000), n.in(0, 4000)) : to;
        const char* mode = n.in(0, 9) == 0 ? "\"B\"" : n.in(0, 14) == 0 ? "\"BF\"" : "";
        c << QStringLiteral(" LINE  %1,%2,%3,%4,0,%5").arg(at.x()).arg(at.y()).arg(end.x()).arg(end.y()).arg(
                 QLatin1String(mode));
        corners << at << end;
        at = end;
    }
    if (n.in(0, 4) == 0) {
        // A hatching: lines too close for any place among them to be clear.
        const int x = n.in(0, 6000), y = n.in(0, 3000), gap = n.in(20, 120);
        for (int i = 0; i < n.in(8, 30); ++i)
            c << QStringLiteral(" LINE  %1,%2,%3,%4,0,").arg(x + i * gap).arg(y).arg(x + i * gap).arg(y + 1000);
        corners << QPoint(x + gap, y + 500);
    }
    for (int i = n.in(0, 2); i > 0; --i) {
        const QPoint centre = corners[n.in(0, int(corners.size()) - 1)];
        c << QStringLiteral(" CIRC  %1,%2,%3,0,%4,%5")
                 .arg(centre.x())
                 .arg(centre.y())
                 .arg(n.in(50, 900))
                 .arg(n.in(-3, 6) * 0.5)
                 .arg(n.in(-6, 12) * 0.5);
    }
    for (int i = n.in(1, 8); i > 0; --i) {
        const QPoint near = corners[n.in(0, int(corners.size()) - 1)] + QPoint(n.in(-400, 400), n.in(-300, 300));
        c << QStringLiteral(" SIZE  %1,%2,%3").arg(n.in(0, 11)).arg(near.x()).arg(near.y());
    }
    const char* const texts[] = {"ｺ型", "R=50", "フック", "L", "135°"};
    for (int i = n.in(0, 2); i > 0; --i) {
        const QPoint near = corners[n.in(0, int(corners.size()) - 1)];
        c << QStringLiteral(" CHAR  %1,%2,%3").arg(near.x()).arg(near.y()).arg(QString::fromUtf8(texts[n.in(0, 4)]));
    }
    for (int32_t& d : pic.dims) {
        const int digits = n.in(0, 6);
        d = digits == 0 ? 0 : n.in(digits == 1 ? 1 : int(std::pow(10, digits - 1)), int(std::pow(10, digits)) - 1);
    }
    return pic;
}

// The list's picture and every tag picture at every shape detail.
std::vector<std::pair<QString, ShapePrintProfile>> profiles(const std::array<int32_t, 10>& dims)
{
    std::vector<std::pair<QString, ShapePrintProfile>> out = {{QStringLiteral("list"), ShapePrintProfile{}}};
    out.emplace_back(QStringLiteral("small"), tags::tagPictureProfile(TagPicture::Small, {}, dims));
    for (const TagPicture which : {TagPicture::Standard, TagPicture::A4, TagPicture::A4Landscape})
        for (const int16_t detail : {0, 1, 2}) {
            tags::TagPictureSettings t;
            t.keijouSyousai = detail;
            out.emplace_back(QStringLiteral("tag %1 detail %2").arg(int(which)).arg(detail),
                             tags::tagPictureProfile(which, t, dims));
        }
    return out;
}

class ShapePlacement : public test::SharedTest {
protected:
    // One line per text printed: the picture, the text, where it stands.
    QStringList placements(const QString& name, const Picture& pic, const ShapePrintProfile& profile)
    {
        PrintContext p{std::make_unique<RecordingBackend>()};
        s.KeijouGentenX = 3050;
        s.KeijouGentenY = 700;
        drawShapeCommands(s, p, pic.commands, pic.dims, profile);
        QStringList out;
        for (const PrintOp& t : static_cast<RecordingBackend&>(p.backend()).texts())
            out << QStringLiteral("%1: %2 %3 %4")
                       .arg(name, t.text, QString::number(t.x1, 'g', 17), QString::number(t.y1, 'g', 17));
        return out;
    }

    QStringList allPlacements()
    {
        std::vector<std::pair<QString, Picture>> pictures;
        std::map<int, Picture> basic;
        for (const qb::ShapeRow& r : qb::basicShapes())
            basic[r.code].commands << r.command;
        const std::array<int32_t, 10> basicDims[] = {
            {1500}, {1500, 250}, {250, 1500, 250}, {1200, 450, 1200}, {1500, 300, 100}, {3000, 120}, {12, 34567, 8}};
        for (const auto& [code, pic] : basic)
            for (const auto& d : basicDims) {
                Picture withDims = pic;
                withDims.dims = d;
                pictures.emplace_back(QStringLiteral("basic %1 %2").arg(code).arg(d[0]), withDims);
            }
        Numbers n(20261219);
        for (int i = 0; i < 240; ++i)
            pictures.emplace_back(QStringLiteral("made-up %1").arg(i), madeUp(n));

        // The basic ones under every profile, the made-up ones each under one in turn.
        QStringList out;
        size_t turn = 0;
        for (const auto& [name, pic] : pictures) {
            const auto all = profiles(pic.dims);
            const bool basicOne = name.startsWith(QLatin1String("basic"));
            const size_t first = basicOne ? 0 : turn++ % all.size();
            for (size_t k = first; k < (basicOne ? all.size() : first + 1); ++k)
                out << placements(name + QStringLiteral(" (") + all[k].first + u')', pic, all[k].second);
        }
        return out;
    }
};

TEST_F(ShapePlacement, EveryFigureStandsWhereItWasRecorded)
{
    const QStringList now = allPlacements();
    const QString target = qEnvironmentVariable("QMV_WRITE_PLACEMENTS");
    if (!target.isEmpty()) {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(now.join(u'\n').toUtf8());
        f.write("\n");
        GTEST_SKIP() << "written to " << target.toStdString();
    }
    const QStringList recorded = QString::fromUtf8(kRecorded).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(recorded.size(), 1000);
    int differences = 0;
    for (qsizetype i = 0; i < std::max(now.size(), recorded.size()) && differences < 20; ++i) {
        const QString was = i < recorded.size() ? recorded[i] : QStringLiteral("(nothing)");
        const QString is = i < now.size() ? now[i] : QStringLiteral("(nothing)");
        if (was != is) {
            ++differences;
            ADD_FAILURE() << "recorded " << was.toStdString() << "\n     now " << is.toStdString();
        }
    }
    EXPECT_EQ(now.size(), recorded.size());
}

} // namespace
