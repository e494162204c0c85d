/*
 * Checks the picture functions of ImageUtils: red-cyan and mixed pairs, luminosity, scaled
 * loading, JPEG blobs and the wait for the full-decode slot. The table-driven pair tests name a
 * function by a word that operation() turns into a callable, so one test body serves all four.
 * Colour tests compare with fixed numbers, while size and placeholder tests mostly build the
 * expected result themselves. Pictures are written into one temporary folder shared by the whole
 * run, so a test writes its file before reading it.
 */
#include "TestSupport.h"

#include "gui/ImageUtils.h"
#include "gui/LargeImageDecodeGate.h"

#include <QFile>
#include <QImageWriter>
#include <QtConcurrent>

#include <functional>
#include <memory>

using PairOperation = std::function<QImage(QImage const&, QImage const&)>;
Q_DECLARE_METATYPE(PairOperation)

namespace {
// The default format has no alpha channel, so the pixel reads back as opaque whatever alpha was
// given; a test about alpha has to ask for ARGB32.
QImage pixel(QRgb value, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(1, 1, format);
    image.setPixel(0, 0, value);
    return image;
}

PairOperation operation(QString const& name)
{
    if (name == "balanced")
        return &ImageUtils::balancedAnaglyph;
    if (name == "gray")
        return &ImageUtils::grayAnaglyph;
    if (name == "color")
        return &ImageUtils::colorAnaglyph;
    // Any other word ends up here, so a misspelt name in a data row tests the even mix instead of
    // failing.
    return [](QImage const& l, QImage const& r) { return ImageUtils::mix(l, r, 0.5); };
}
} // namespace

class TestImageUtils : public QObject
{
    Q_OBJECT

private slots:
    void pairPixel_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QRgb>("left");
        QTest::addColumn<QRgb>("right");
        QTest::addColumn<QRgb>("expected");
        // White with white gives 254 in red, not 255: the expected values pin the exact
        // arithmetic, so even a small change of a weight shows up.
        QTest::newRow("balanced white with white")
            << "balanced" << qRgb(255, 255, 255) << qRgb(255, 255, 255) << qRgb(254, 255, 255);
        QTest::newRow("balanced red with black") << "balanced" << qRgb(255, 0, 0) << qRgb(0, 0, 0) << qRgb(116, 0, 0);
        QTest::newRow("balanced black with black") << "balanced" << qRgb(0, 0, 0) << qRgb(0, 0, 0) << qRgb(0, 0, 0);
        // Green and blue have to stop at 0 here instead of wrapping round to a large byte value.
        QTest::newRow("balanced clamps above 255 and below 0")
            << "balanced" << qRgb(255, 255, 255) << qRgb(0, 0, 0) << qRgb(255, 0, 0);
        // Channels cross over: 200 of left green turns into 99 of red, and 100 of right blue into
        // 130 of blue, while green stays 0.
        QTest::newRow("balanced blue uses +21 green and 1266")
            << "balanced" << qRgb(0, 200, 0) << qRgb(0, 0, 100) << qRgb(99, 0, 130);
        // Left pure red weighs 53 and becomes the red channel; right pure green weighs 183 and
        // fills both green and blue.
        QTest::newRow("gray takes left luminosity as red")
            << "gray" << qRgb(255, 0, 0) << qRgb(0, 255, 0) << qRgb(53, 183, 183);
        QTest::newRow("gray of blue") << "gray" << qRgb(0, 0, 255) << qRgb(0, 0, 255) << qRgb(17, 17, 17);
        QTest::newRow("color takes red from left")
            << "color" << qRgb(10, 20, 30) << qRgb(40, 50, 60) << qRgb(10, 50, 60);
        // Half of 10 + 11 is 10.5 and gives 10; in the next row 255 / 2 = 127.5 gives 127.
        // Rounding to nearest would break both rows.
        QTest::newRow("mix truncates") << "mix" << qRgb(10, 20, 30) << qRgb(11, 21, 31) << qRgb(10, 20, 30);
        QTest::newRow("mix halves") << "mix" << qRgb(0, 100, 255) << qRgb(255, 0, 0) << qRgb(127, 50, 127);
    }

    void pairPixel()
    {
        QFETCH(QString, op);
        QFETCH(QRgb, left);
        QFETCH(QRgb, right);
        QFETCH(QRgb, expected);
        QImage const result = operation(op)(pixel(left), pixel(right));
        QCOMPARE(result.format(), QImage::Format_RGB32);
        // Compared as hexadecimal text so that a failure prints readable channels. The alpha byte
        // takes part too: qRgb sets it to ff, so the result has to be opaque.
        QCOMPARE(QString::number(result.pixel(0, 0), 16), QString::number(expected, 16));
    }

    // The right pixel is fully transparent, so its alpha of 0 must not come along with the green
    // and blue taken from it.
    void colorAnaglyphKeepsOpaqueAlpha()
    {
        QImage const left = pixel(qRgba(200, 10, 10, 255), QImage::Format_ARGB32);
        QImage const right = pixel(qRgba(10, 20, 30, 0), QImage::Format_ARGB32);
        QImage const result = ImageUtils::colorAnaglyph(left, right);
        QCOMPARE(qAlpha(result.pixel(0, 0)), 255);
        QCOMPARE(qRed(result.pixel(0, 0)), 200);
    }

    void singlePixelOperations()
    {
        QImage const source = pixel(qRgb(12, 34, 56));
        QCOMPARE(ImageUtils::red(source).pixel(0, 0), qRgb(12, 0, 0));
        QCOMPARE(ImageUtils::cyan(source).pixel(0, 0), qRgb(0, 34, 56));
        // The full channels weigh 53, 183 and 17, together 253. Cutting the fraction per channel
        // would turn white into 253, which luminosityKeepsEveryGrey forbids; it has to be dropped
        // after the sum.
        QCOMPARE(ImageUtils::luminosity(pixel(qRgb(255, 0, 0))).pixel(0, 0), qRgb(53, 53, 53));
        QCOMPARE(ImageUtils::luminosity(pixel(qRgb(0, 255, 0))).pixel(0, 0), qRgb(183, 183, 183));
        QCOMPARE(ImageUtils::luminosity(pixel(qRgb(0, 0, 255))).pixel(0, 0), qRgb(17, 17, 17));
        QVERIFY(ImageUtils::red(QImage()).isNull());
    }

    // The 8-bit grey source also checks that an input which is not 32-bit is read properly and
    // still gives RGB32.
    void luminosityKeepsEveryGrey()
    {
        QImage grey(256, 1, QImage::Format_Grayscale8);
        for (int v = 0; v < 256; ++v)
            grey.setPixel(v, 0, qRgb(v, v, v));
        QImage const result = ImageUtils::luminosity(grey);
        QCOMPARE(result.format(), QImage::Format_RGB32);
        for (int v = 0; v < 256; ++v)
            QCOMPARE(result.pixel(v, 0), qRgb(v, v, v));
    }

    // Left supplies red, and right supplies green and blue. With the same picture on both sides
    // the three have to be equal, whatever the colour was.
    void grayAnaglyphOfPictureWithItselfIsGrey()
    {
        QImage picture(3, 2, QImage::Format_RGB32);
        QRgb const colors[6] = {qRgb(255, 0, 0),  qRgb(0, 255, 0),     qRgb(0, 0, 255),
                                qRgb(9, 99, 199), qRgb(255, 255, 255), qRgb(70, 20, 10)};
        for (int i = 0; i < 6; ++i)
            picture.setPixel(i % 3, i / 3, colors[i]);
        QImage const result = ImageUtils::grayAnaglyph(picture, picture);
        for (int i = 0; i < 6; ++i) {
            QRgb const p = result.pixel(i % 3, i / 3);
            QCOMPARE(qRed(p), qGreen(p));
            QCOMPARE(qGreen(p), qBlue(p));
        }
    }

    // Pictures of different sizes: the result is left's width by right's height, only the common
    // area is combined and the rest is black.
    void differentSizes_data()
    {
        QTest::addColumn<QString>("op");
        QTest::newRow("balanced") << "balanced";
        QTest::newRow("gray") << "gray";
        QTest::newRow("color") << "color";
        QTest::newRow("mix") << "mix";
    }

    void differentSizes()
    {
        QFETCH(QString, op);
        // Each picture is larger in one direction, 4x3 against 2x5, so the result is 4x5 and the
        // common area 2x3.
        QImage left(4, 3, QImage::Format_RGB32);
        left.fill(qRgb(200, 100, 50));
        QImage right(2, 5, QImage::Format_RGB32);
        right.fill(qRgb(20, 140, 220));
        QImage const result = operation(op)(left, right);
        // The colour comes from a one-pixel run of the same function, so this test is about
        // geometry only and pairPixel stays the place for colour values.
        QImage const expected = operation(op)(pixel(qRgb(200, 100, 50)), pixel(qRgb(20, 140, 220)));
        QCOMPARE(result.size(), QSize(4, 5));
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 4; ++x) {
                QRgb const want = (x < 2 && y < 3) ? expected.pixel(0, 0) : qRgb(0, 0, 0);
                QCOMPARE(result.pixel(x, y), want);
            }

        QImage const wideRight = operation(op)(right, left);
        QCOMPARE(wideRight.size(), QSize(2, 3));
    }

    void pairWithNullPictureIsNull()
    {
        QVERIFY(ImageUtils::balancedAnaglyph(QImage(), pixel(qRgb(1, 2, 3))).isNull());
        QVERIFY(ImageUtils::mix(pixel(qRgb(1, 2, 3)), QImage(), 0.5).isNull());
    }

    void loadScaled_data()
    {
        QTest::addColumn<QSize>("fileSize");
        QTest::addColumn<int>("box");
        QTest::addColumn<QSize>("expected");
        QTest::addColumn<QString>("format");
        // The picture is fitted into a square of side box: 4000x3000 in 2000 is halved to
        // 2000x1500, and 300x600 in 80 becomes 40x80.
        QTest::newRow("large picture is decoded scaled") << QSize(4000, 3000) << 2000 << QSize(2000, 1500) << "jpg";
        QTest::newRow("large png is decoded scaled") << QSize(4000, 3000) << 2000 << QSize(2000, 1500) << "png";
        QTest::newRow("fitting picture is not enlarged") << QSize(1500, 1000) << 2000 << QSize(1500, 1000) << "jpg";
        QTest::newRow("portrait thumbnail") << QSize(300, 600) << 80 << QSize(40, 80) << "jpg";
        QTest::newRow("tiff thumbnail") << QSize(300, 600) << 80 << QSize(40, 80) << "tif";
    }

    void loadScaled()
    {
        QFETCH(QSize, fileSize);
        QFETCH(int, box);
        QFETCH(QSize, expected);
        QFETCH(QString, format);
        QString const path = dir.filePath("scaled." + format);
        QVERIFY(
            !TestSupport::writeUniformPicture(path, fileSize.width(), fileSize.height(), qRgb(30, 60, 90)).isEmpty());
        // Image and pixmap loading have to agree on the size, and without a box the file's own
        // size comes back.
        QCOMPARE(ImageUtils::loadImage(path, box, Qt::KeepAspectRatio).size(), expected);
        QCOMPARE(ImageUtils::loadPixmap(path, box, Qt::KeepAspectRatio).size(), expected);
        QCOMPARE(ImageUtils::loadImage(path).size(), fileSize);
    }

    // Missing, non-picture and corrupt files all give the error placeholder, never a null image.
    void unreadableFileGivesPlaceholder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file") << "missing";
        QTest::newRow("folder") << "folder";
        QTest::newRow("text file") << "text";
        QTest::newRow("truncated jpeg") << "truncated";
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("png whose text chunk claims 2 GB") << "bomb";
    }

    void unreadableFileGivesPlaceholder()
    {
        QFETCH(QString, kind);
        QString path = dir.filePath("nothing.jpg");
        if (kind == "folder") {
            path = dir.path();
        } else if (kind == "text") {
            path = dir.filePath("notes.jpg");
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture at all");
        } else if (kind == "truncated") {
            path = dir.filePath("truncated.jpg");
            QByteArray const blob = ImageUtils::imageToBlob(QImage(QSize(300, 200), QImage::Format_RGB32));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The first 200 bytes keep the JPEG signature, so the file is recognised as a picture
            // but its data ends too early.
            file.write(blob.left(200));
        } else if (kind == "fifo") {
            path = TestSupport::makeFifo(dir.filePath("pipe.jpg"));
        } else if (kind == "bomb") {
            path = TestSupport::writeChunkBombPng(dir.filePath("bomb.png"), 300, 200);
        }
        // A read that waited on the FIFO is let go after a while, and fails.
        FifoUnblocker guard(path, 3000);
        // The peak never goes down, so the difference at the end bounds what the loads added: 256
        // * 1024 KiB is 256 MiB, far below the claimed 2 GB.
        qint64 const peakBefore = TestSupport::peakResidentKiB();
        QImage const placeholder(ImageUtils::LOADING_IMAGE_ERROR);
        // Without this check the comparisons below could hold between two null images.
        QVERIFY(!placeholder.isNull());

        QImage const scaled = ImageUtils::loadImage(path, 40, Qt::KeepAspectRatio);
        QCOMPARE(scaled.size(), QSize(40, 40));
        QCOMPARE(scaled, placeholder.scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        QCOMPARE(ImageUtils::loadImage(path), placeholder);
        // The loaders treat the box differently for the placeholder: the image above is scaled to
        // 40x40, while the pixmap is 24x24 for a box of 80.
        QCOMPARE(ImageUtils::loadPixmap(path, 80, Qt::KeepAspectRatio).size(), QSize(24, 24));
        QCOMPARE(ImageUtils::loadPixmap(path).size(), placeholder.size());
        QVERIFY2(!guard.unblocked(), "the read waited on the FIFO");
        // What a chunk claims is never allocated.
        QVERIFY(TestSupport::peakResidentKiB() - peakBefore < 256 * 1024);
    }

    void blobRoundTrip()
    {
        QImage picture(123, 45, QImage::Format_RGB32);
        picture.fill(qRgb(100, 150, 200));
        QByteArray const blob = ImageUtils::imageToBlob(picture);
        // FF D8 is the start marker of a JPEG stream. JPEG is lossy, so the colour below may
        // differ by up to 3 levels.
        QVERIFY(blob.startsWith("\xFF\xD8"));
        QImage const back = ImageUtils::blobToImage(blob);
        QCOMPARE(back.size(), picture.size());
        QVERIFY(qAbs(qBlue(back.pixel(60, 20)) - 200) < 4);
        // Unlike the file loaders, blobToImage answers unusable input with a null image and not
        // with the placeholder.
        QVERIFY(ImageUtils::blobToImage(QByteArray()).isNull());
        QVERIFY(ImageUtils::blobToImage("garbage").isNull());
    }

    // A picture above 50 megapixels that the reader cannot scale while decoding (TIFF) waits for
    // the one full-decode slot; a scalable one (JPEG) of the same size does not.
    void largeFullDecodesWaitForTheGate()
    {
        // 7200 * 7000 is 50.4 million pixels, just above the limit.
        QSize const large(7200, 7000);
        QVERIFY(LargeImageDecodeGate::isLarge(large));
        QImage grey(large, QImage::Format_Grayscale8);
        grey.fill(128);
        QString const tiff = dir.filePath("large.tif");
        QString const jpeg = dir.filePath("large.jpg");
        QImageWriter tiffWriter(tiff, "tiff");
        tiffWriter.setCompression(1);
        QVERIFY2(tiffWriter.write(grey), qPrintable(tiffWriter.errorString()));
        QVERIFY(grey.save(jpeg, "jpg", 50));
        grey = QImage();

        // The test occupies the slot itself, so the TIFF job has to wait for held.reset(). The
        // unique_ptr also frees the slot when a failed check returns early.
        auto held = std::make_unique<LargeImageDecodeGate>(large);
        QVERIFY(held->holdsGate());
        // The paths are captured by value because a job can outlive this function after a failed
        // check. The waiting TIFF job occupies a pool thread, so the JPEG job needs a second one.
        QFuture<QImage> const tiffJob =
            QtConcurrent::run([tiff] { return ImageUtils::loadImage(tiff, 80, Qt::KeepAspectRatio); });
        QFuture<QImage> const jpegJob =
            QtConcurrent::run([jpeg] { return ImageUtils::loadImage(jpeg, 80, Qt::KeepAspectRatio); });
        QTRY_VERIFY_WITH_TIMEOUT(jpegJob.isFinished(), 20000);
        QCOMPARE(jpegJob.result().size(), large.scaled(80, 80, Qt::KeepAspectRatio));
        // Gives the TIFF job time to finish if it did not wait for the slot; checked at once, a
        // job that is merely slow would pass too.
        QTest::qWait(300);
        QVERIFY(!tiffJob.isFinished());
        held.reset();
        QTRY_VERIFY_WITH_TIMEOUT(tiffJob.isFinished(), 30000);
        // The width becomes 80 and the height 80 * 7000 / 7200 = 77.8, cut to 77.
        QCOMPARE(tiffJob.result().size(), large.scaled(80, 80, Qt::KeepAspectRatio));
    }

private:
    QTemporaryDir dir;
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included after it.
ONDRIX_TEST_MAIN(TestImageUtils)
#include "tst_imageutils.moc"
