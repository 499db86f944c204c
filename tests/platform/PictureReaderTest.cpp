/*
 * Checks what PictureReader refuses, how it turns tagged pictures and what sizes it returns.
 * Pictures are passed as encoded bytes in memory, some of them with a header that declares far
 * more pixels than a test could reasonably decode. The refusal test asks one reader for its
 * verdict and then for its images, while the other tests build a new reader for each read, so no
 * result there depends on an earlier call.
 */
#include "EncodedPicture.h"
#include "SolstraTest.h"

#include "platform/PictureReader.h"

using platform::PictureReader;
using Refusal = PictureReader::Refusal;

namespace {

using PictureReaderTest = SolstraTest;

} // namespace

// Judged from the header alone, before a pixel is decoded: 200 megapixels are taken, one row
// more is not, whatever the file's size.
TEST_F(PictureReaderTest, APictureIsRefusedByTheSizeItsHeaderDeclares)
{
    // The limit is inclusive: 20000 x 10000 is exactly 200,000,000 pixels and passes, 20000 x
    // 10001 is 200,020,000 and does not. Size outranks kind, so a huge PNG is TooLarge even where
    // a JPEG is wanted, while a small one is AnotherKind. Bytes that are no picture, or none at
    // all, give NotAPicture for either kind.
    const struct {
        const char* what;
        QByteArray bytes;
        PictureReader::Kind kind;
        Refusal refusal;
    } cases[] = {
        {"a camera picture", cameraJpeg(), PictureReader::Kind::JpegOnly, Refusal::None},
        {"200 megapixels", jpegDeclaring(QSize(20000, 10000)), PictureReader::Kind::JpegOnly, Refusal::None},
        {"a row more", jpegDeclaring(QSize(20000, 10001)), PictureReader::Kind::JpegOnly, Refusal::TooLarge},
        {"30000 x 30000 in a small file", jpegDeclaring(QSize(30000, 30000)), PictureReader::Kind::AnyPicture,
         Refusal::TooLarge},
        {"a PNG", encodedPicture(20, 10, "PNG"), PictureReader::Kind::AnyPicture, Refusal::None},
        {"a PNG where a JPEG is wanted", encodedPicture(20, 10, "PNG"), PictureReader::Kind::JpegOnly,
         Refusal::AnotherKind},
        {"a 30000 x 30000 PNG", pngDeclaring(QSize(30000, 30000)), PictureReader::Kind::AnyPicture, Refusal::TooLarge},
        {"a 30000 x 30000 PNG where a JPEG is wanted", pngDeclaring(QSize(30000, 30000)), PictureReader::Kind::JpegOnly,
         Refusal::TooLarge},
        {"a 16-bit PNG", sixteenBitPng(), PictureReader::Kind::AnyPicture, Refusal::None},
        {"a 16-bit PNG where a JPEG is wanted", sixteenBitPng(), PictureReader::Kind::JpegOnly, Refusal::AnotherKind},
        {"text where a JPEG is wanted", QByteArray("solo texto"), PictureReader::Kind::JpegOnly, Refusal::NotAPicture},
        {"text", QByteArray("solo texto"), PictureReader::Kind::AnyPicture, Refusal::NotAPicture},
        {"nothing", QByteArray(), PictureReader::Kind::AnyPicture, Refusal::NotAPicture},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PictureReader reader(c.bytes, c.kind);
        EXPECT_EQ(reader.refusal(), c.refusal);
        // The refusal has to bind the decoding calls too: a caller that never looks at refusal()
        // still gets a null image, not a huge allocation.
        if (c.refusal == Refusal::TooLarge) {
            EXPECT_TRUE(reader.whole().isNull());
            EXPECT_TRUE(reader.within(QSize(150, 150)).isNull());
        }
    }
}

// A camera stores its pixels as the sensor read them and tags how to turn them: every one of the
// eight orientations is read upright, whole and reduced, the size from the header turned too.
TEST_F(PictureReaderTest, EveryOrientationIsReadUpright)
{
    using T = QImageIOHandler::Transformation;
    // Unequal sides make a missed quarter turn visible: four of the eight tags swap width and
    // height, so the size would come out as 200 x 300.
    const QSize upright(300, 200);
    for (const QImageIOHandler::Transformations tag :
         {T::TransformationNone, T::TransformationMirror, T::TransformationFlip, T::TransformationRotate180,
          T::TransformationRotate90, T::TransformationMirrorAndRotate90, T::TransformationFlipAndRotate90,
          T::TransformationRotate270}) {
        // The trace shows the tag as its flag value, 0 to 7 in the order listed.
        SCOPED_TRACE(int(tag));
        const QByteArray jpeg = cameraJpegTagged(upright, tag);
        for (const PictureReader::Kind kind : {PictureReader::Kind::AnyPicture, PictureReader::Kind::JpegOnly}) {
            EXPECT_EQ(PictureReader(jpeg, kind).size(), upright);
            EXPECT_TRUE(showsSceneUpright(PictureReader(jpeg, kind).whole(), upright));
            // Halving 300 x 200 fits it into the square box as 150 x 100; a box fitted without the
            // turn would give 100 x 150 for the quarter-turn tags.
            EXPECT_TRUE(showsSceneUpright(PictureReader(jpeg, kind).within(QSize(150, 150)), QSize(150, 100)));
        }
    }
}

TEST_F(PictureReaderTest, ACameraPictureIsDecodedWholeOrAtTheSizeAsked)
{
    // The proportions of 8000 x 7000 are kept and the wider side meets the box: 150 * 7000 / 8000
    // = 131.25, rounded to 131, and 400 * 7000 / 8000 = 350.
    EXPECT_EQ(PictureReader(cameraJpeg()).whole().size(), QSize(8000, 7000));
    EXPECT_EQ(PictureReader(cameraJpeg()).within(QSize(150, 150)).size(), QSize(150, 131));
    EXPECT_EQ(PictureReader(cameraJpeg()).reducedWithin(QSize(400, 400)).size(), QSize(400, 350));

    // A small picture is enlarged to fill a box, never to make a thumbnail.
    const QByteArray small = encodedPicture(20, 10, "PNG");
    // The side that reaches the box first sets the factor: 400 / 20 = 20 against 400 / 10 = 40, so
    // 20 x 10 grows to 400 x 200.
    EXPECT_EQ(PictureReader(small).within(QSize(400, 400)).size(), QSize(400, 200));
    EXPECT_EQ(PictureReader(small).reducedWithin(QSize(400, 400)).size(), QSize(20, 10));
}
