#pragma once
// The shape pictures of the bar tags: four records of the print picture's
// numbers (shared/ShapePicture.h), one per tag size. Scales, line widths,
// the circle aspect, the sizes and places of the numbers and texts differ;
// the drawing is the one routine of the lists.
//
// Every picture leaves the printer context as it found it, so nothing a
// shape sets reaches the tag's texts and frames.

#include "shared/ShapePicture.h"

#include <QString>

#include <array>
#include <cstdint>

namespace qmv::shared::reports {
class ShapeDrawings;
}

namespace qmv::shared::tags {

struct RowTagRun;
struct ShapeTagRun;
enum class TagLayoutId;

enum class TagPicture {
    Standard,     // continuous forms, B5, A4 without margin, A5, B6
    A4,           // the A4 sheets with margin and the twelve-up sheet
    A4Landscape,  // the landscape nine-up sheet
    Small,        // the reduced picture of a line of a range tag
};

// What the pictures of one run read: エフ形状詳細寸法 (0 thin lines, 1
// standard, 2 large detailed dimensions), 形状数字 (the numbers' typeface)
// and whether the standard length is printed large (エフ印刷様式 定大).
struct TagPictureSettings {
    int16_t keijouSyousai = 2;
    QString keijouNoSize = QStringLiteral(" ");
    bool largeStyle = false;
};

// A picture is compact, and its numbers larger, when fewer than four of its
// leading dimensions are given (the first 0 is among 寸法1 to 寸法4), or
// when the standard length is printed large.
bool compactPicture(const std::array<int32_t, 10>& dims, bool largeStyle);

ShapePrintProfile tagPictureProfile(TagPicture which, const TagPictureSettings& t,
                                    const std::array<int32_t, 10>& dims);

// The picture a layout prints on its tags.
TagPicture tagPictureOf(TagLayoutId layout);

// Gives a run its two pictures: the layout's own at a tag's shape origin and
// the small one on the lines of a range tag (of a five-group tag on the shape
// tags), both drawn through `shapes` (which reads each shape once and reports
// a failing shape once).
void useTagPictures(RowTagRun& run, reports::ShapeDrawings& shapes, TagPicture main, const TagPictureSettings& t);
void useTagPictures(ShapeTagRun& run, reports::ShapeDrawings& shapes, TagPicture main, const TagPictureSettings& t);

} // namespace qmv::shared::tags
