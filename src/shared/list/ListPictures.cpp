/*
 * Builds the picture paths of a line from its 予備6 and the project database name, and reads a
 * picture path into memory through DataRoot, with nullopt where either step finds nothing usable.
 */
#include "shared/list/ListPictures.h"

#include "platform/core/DataRoot.h"
#include "platform/core/Vb.h"

namespace qmv::shared::list {

namespace {

bool isBareFragment(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'-'
                        || u == u'_';
        if (!ok)
            return false;
    }
    return true;
}

// Takes ASCII digits only, so full-width digits fail, as does an empty text.
bool isDigits(const QString& text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return !text.isEmpty();
}

} // namespace

std::optional<ScannedPictureFiles> scannedPictureFiles(const QString& sentakuDbMei, const QString& yobi6,
                                                      const QString& shapeExtension)
{
    if (yobi6.size() < kPictureReferenceStart)
        return std::nullopt;
    const QString reference = yobi6.mid(kPictureReferenceStart - 1);
    const QString slot = sentakuDbMei.mid(5, 3);
    // Dots and path separators are refused, so the reference can only extend the file name and not
    // lead into another folder. mid() returns fewer than three characters for a short name, hence
    // the size test.
    if (!isBareFragment(reference) || slot.size() != 3 || !isDigits(slot))
        return std::nullopt;
    const QString base = QStringLiteral("GENBA") + slot + reference;
    ScannedPictureFiles f;
    f.shape = DataRoot::dataFile(base + shapeExtension);
    // With slot 012 and reference 34B, the shape is GENBA01234B.jpg and the name GENBA01234A.bmp.
    f.name = DataRoot::dataFile(base.left(base.size() - 1) + QStringLiteral("A.bmp"));
    return f;
}

std::optional<QImage> loadPicture(const QString& windowsPath)
{
    if (!DataRoot::isFile(windowsPath))
        return std::nullopt;
    QImage image;
    if (!image.load(DataRoot::resolve(windowsPath)) || image.isNull())
        return std::nullopt;
    return image;
}

double pictureItemValue(const QString& cellText)
{
    return vb::Val(cellText);
}

} // namespace qmv::shared::list
