/*
 * Chooses how a row's shape picture is drawn on a tag and installs the drawing callbacks in a run.
 * tagPictureOf maps a layout to a picture kind, tagPictureProfile turns kind, settings and
 * dimensions into scales, line widths and fonts, and useTagPictures stores one drawer for the main
 * picture and one for the reduced one.
 */
#include "shared/tags/TagPictures.h"

#include "shared/reports/ReportKit.h"
#include "shared/tags/RowTags.h"
#include "shared/tags/ShapeTags.h"
#include "shared/tags/TagKeys.h"
#include "shared/tags/TagRows.h"
#include "shared/tags/TagTexts.h"

namespace qmv::shared::tags {

// True for the large style, or when one of the first four dimensions is 0. The profile uses it to
// choose larger text; a zero from the fifth dimension on has no effect.
bool compactPicture(const std::array<int32_t, 10>& dims, bool largeStyle)
{
    if (largeStyle)
        return true;
    for (size_t i = 0; i < 4; ++i)
        if (dims[i] == 0)
            return true;
    return false;
}

ShapePrintProfile tagPictureProfile(TagPicture which, const TagPictureSettings& t,
                                    const std::array<int32_t, 10>& dims)
{
    ShapePrintProfile f;
    if (which == TagPicture::Small) {
        // The list picture with smaller scales and its own text sizes.
        f.scaleX = 0.24;
        f.scaleY = 0.12;
        f.sizeFont = 7;
        f.charFont = 10;
        return f;
    }
    // A keijouSyousai of 2 gives the detailed picture and 0 the thin one; any other value takes
    // the middle course, with wide start lines but narrow style lines.
    const bool detailed = t.keijouSyousai == 2;
    const bool thin = t.keijouSyousai == 0;
    const bool compact = compactPicture(dims, t.largeStyle);
    f.startWidth = thin ? 1 : 5;
    f.stylWidth = detailed ? 5 : 1;
    if (!thin)
        f.dwidWidth = 8;
    f.circleAspect = detailed ? 5.0 / 12.0 : 2.0 / 3.0;
    f.colours = false;
    f.fontNameEachLine = true;
    f.sizeFontName = keijouNoFont(t.keijouNoSize);
    f.sizeBlack = false;
    f.tagPlacement = true;
    switch (which) {
    case TagPicture::Standard:
        f.scaleX = detailed ? 0.6 : 0.38;
        f.scaleY = 0.25;
        f.base = detailed ? 18 : 13;
        // Detailed and compact gives 16, compact alone 13, and a full set of dimensions 12 either
        // way.
        f.sizeFont = compact ? (detailed ? 16 : 13) : 12;
        f.charFont = f.sizeFont;
        break;
    case TagPicture::A4:
        f.scaleX = detailed ? 0.48 : 0.3;
        f.scaleY = 0.2;
        f.base = detailed ? 18 : 9;
        // Compact enlarges the text here just when the picture is also detailed: 14 for both
        // fonts, otherwise 11 for sizes and 12 for characters.
        f.sizeFont = compact && detailed ? 14 : 11;
        f.charFont = compact && detailed ? 14 : 12;
        f.sizeLift = 9.5;
        break;
    case TagPicture::A4Landscape:
        f.scaleX = detailed ? 0.5 : 0.2;
        f.scaleY = detailed ? 0.45 : 0.25;
        f.base = 18;
        f.sizeFont = compact ? 16 : 12;
        f.charFont = f.sizeFont;
        break;
    // Small has already returned above; the case keeps the switch complete.
    case TagPicture::Small: break;
    }
    return f;
}

TagPicture tagPictureOf(TagLayoutId layout)
{
    switch (layout) {
    case TagLayoutId::Efua412:
    case TagLayoutId::Efua4:
    case TagLayoutId::Efua4NEW: return TagPicture::A4;
    case TagLayoutId::EfuA4YF: return TagPicture::A4Landscape;
    default: return TagPicture::Standard;
    }
}

namespace {

using DrawShape = std::function<void(PrintContext&, double x, double y, const ListLine&)>;

DrawShape pictureDrawer(reports::ShapeDrawings& shapes, TagPicture which, const TagPictureSettings& t)
{
    // The settings are copied into the callback, but the drawings are held by reference, so they
    // must outlive the run that calls it. The profile is worked out anew for each row because its
    // text size depends on that row's dimensions. A row without a shape number is drawn as number
    // 0.
    return [&shapes, which, t](PrintContext& p, double x, double y, const ListLine& l) {
        const auto dims = dimensions(l);
        shapes.draw(p, x, y, l.keijoNo.value_or(0), dims, tagPictureProfile(which, t, dims));
    };
}

} // namespace

void useTagPictures(RowTagRun& run, reports::ShapeDrawings& shapes, TagPicture main, const TagPictureSettings& t)
{
    run.drawShape = pictureDrawer(shapes, main, t);
    run.drawReducedShape = pictureDrawer(shapes, TagPicture::Small, t);
}

void useTagPictures(ShapeTagRun& run, reports::ShapeDrawings& shapes, TagPicture main, const TagPictureSettings& t)
{
    run.drawShape = pictureDrawer(shapes, main, t);
    run.drawReducedShape = pictureDrawer(shapes, TagPicture::Small, t);
}

} // namespace qmv::shared::tags
