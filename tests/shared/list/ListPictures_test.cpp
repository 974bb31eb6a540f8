/*
 * Checks how the names of a line's two picture files are built from the database name and a
 * reference inside a longer text, how such a file is loaded into memory, and how a number is read
 * from the start of an item text. Only the loading tests need files.
 */
#include "shared/list/ListPictures.h"

#include "support/TestEnv.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::list;

namespace {

// 18 characters before the picture reference.
const QString kHead = QStringLiteral("123456789012345678");

TEST(ListPictures, FilesOfAReadLine)
{
    // The reference begins after 18 characters and is joined to the database name without its
    // extension. The shape keeps P0012_3, while the name picture ends in A instead of 3.
    const auto f = scannedPictureFiles("GENBA007.MDB", kHead + "P0012_3");
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->shape, "\\QMV\\DATA\\GENBA007P0012_3.jpg");
    EXPECT_EQ(f->name, "\\QMV\\DATA\\GENBA007P0012_A.bmp");
}

TEST(ListPictures, OnlyABareReferenceNamesPictures)
{
    // kHead alone has no reference, and 17 characters plus X make 18, so the X still belongs to
    // the head.
    for (const QString& yobi6 : {QString(), kHead, kHead.left(17) + "X", kHead + "..\\x", kHead + "a/b",
                                 kHead + "a b", kHead + "ab.jpg", kHead + "Ｐ１", kHead + "C:x"})
        EXPECT_FALSE(scannedPictureFiles("GENBA007.MDB", yobi6).has_value()) << yobi6.toStdString();
    EXPECT_FALSE(scannedPictureFiles("GENBAxyz.MDB", kHead + "P1").has_value());
    EXPECT_FALSE(scannedPictureFiles("", kHead + "P1").has_value());
}

class ListPictureFiles : public test::RootTest {};

TEST_F(ListPictureFiles, PicturesAreLoadedIntoMemory)
{
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    env.writeFile("\\QMV\\DATA\\GENBA001P1.jpg", bytes);
    env.writeFile("\\QMV\\DATA\\GENBA001P2.jpg", "not a picture");

    const auto shape = loadPicture(scannedPictureFiles("GENBA001.MDB", kHead + "P1")->shape);
    ASSERT_TRUE(shape.has_value());
    EXPECT_EQ(shape->size(), QSize(4, 3));
    // P2 is not an image, P3 does not exist, and the .bmp was not written: each gives no value.
    EXPECT_FALSE(loadPicture(scannedPictureFiles("GENBA001.MDB", kHead + "P2")->shape).has_value());
    EXPECT_FALSE(loadPicture(scannedPictureFiles("GENBA001.MDB", kHead + "P3")->shape).has_value());
    EXPECT_FALSE(loadPicture(scannedPictureFiles("GENBA001.MDB", kHead + "P1")->name).has_value());
}

TEST(ListPictures, ItemValueIsTheLeadingNumber)
{
    EXPECT_EQ(pictureItemValue("12"), 12.0);
    EXPECT_EQ(pictureItemValue(""), 0.0);
    EXPECT_EQ(pictureItemValue("7abc"), 7.0);
}

} // namespace
