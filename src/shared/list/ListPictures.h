#pragma once
// Pictures shown in the grid cells of the processing list: a line read from a
// hand-written sheet names its scanned shape and name pictures through
// 予備6. The pictures are loaded into memory; nothing is written to disk.

#include <QImage>
#include <QString>
#include <optional>

namespace qmv::shared::list {

// 予備6 names the pictures from its 19th character on.
inline constexpr int kPictureReferenceStart = 19;

// Windows paths of the scanned pictures of a line: with P = the data folder,
// "GENBA", the slot digits of the project database name and the reference of
// 予備6, the shape is P + the shape extension (".jpg" on screen, ".bmp" on
// the printed sheets) and the name P less its last character + "A.bmp".
struct ScannedPictureFiles {
    QString shape;
    QString name;
};

// The files of a line's scanned pictures, or nullopt when there are none to
// look for: a 予備6 shorter than 19 characters, or a reference that is not a
// bare fragment (ASCII letters, digits, "-", "_"), or a project database name
// without its three slot digits.
std::optional<ScannedPictureFiles> scannedPictureFiles(const QString& sentakuDbMei, const QString& yobi6,
                                                      const QString& shapeExtension = QStringLiteral(".jpg"));

// A picture file below the data root, in memory; nullopt when it is missing
// or cannot be read as a picture.
std::optional<QImage> loadPicture(const QString& windowsPath);

// The value a picture item of a grid column is keyed by: the leading number
// of the cell's text (0 for an empty text).
double pictureItemValue(const QString& cellText);

} // namespace qmv::shared::list
