// The drop shadow, checked on an image.

#include "platform/ui/Shadow.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace qmv {
namespace {

TEST(Shadow, AGreyBoxTheControlsSizeOffsetBySixPixels)
{
    QImage img(60, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        Draw_Shadow(p, QRect(10, 5, 20, 10));
    }
    const QRgb grey = qRgb(0x80, 0x80, 0x80);
    EXPECT_EQ(img.pixel(16, 11), grey);   // top left of the shadow
    EXPECT_EQ(img.pixel(35, 20), grey);   // bottom right
    EXPECT_EQ(img.pixel(15, 11), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(36, 20), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(35, 21), qRgb(255, 255, 255));
}

} // namespace
} // namespace qmv
