/*
 * Checks that ImageFiles::write either puts a whole picture under its final name or leaves the
 * folder as it was. One test writes a generated picture and reads it back pixel for pixel. The
 * other puts a 1000-byte file at the target, caps the file size and expects the write to fail with
 * an error. Both end by listing the folder, so a helper file left beside the target fails them
 * too.
 */
#include "TestSupport.h"

#include "ImageFiles.h"

#include <QImage>
#include <QImageReader>

namespace {
// Detail that no encoder squeezes much: every pixel differs from its neighbours.
QImage busyPicture()
{
    QImage image(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The value depends on x and y alone, so repeated calls give the same picture.
            // Unsigned products wrap by definition, so the overflow here is harmless.
            uint h = uint(x) * 2654435761u ^ uint(y) * 40503u;
            h ^= h >> 13;
            h *= 0x5bd1e995u;
            h ^= h >> 15;
            image.setPixel(x, y, h | 0xff000000u);
        }
    }
    return image;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, which differs from the 1000 bytes the caller
    // expects.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class ImageFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void pictureReadsBack_data();
    void pictureReadsBack();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
};

void ImageFilesTest::pictureReadsBack_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("png") << QByteArray("png");
    QTest::newRow("tiff") << QByteArray("tiff");
}

void ImageFilesTest::pictureReadsBack()
{
    QFETCH(QByteArray, format);
    QTemporaryDir dir;
    const QString path = dir.filePath("picture." + format);
    const QImage picture = busyPicture();
    QString error;
    QVERIFY2(ImageFiles::write(picture, path, format, &error), qPrintable(error));
    QImage const read = QImageReader(path).read();
    // QImage comparison also looks at the pixel format, and a reader may choose another one, so
    // the read picture is converted first.
    QCOMPARE(read.convertToFormat(QImage::Format_RGB32), picture);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"picture." + format});
}

void ImageFilesTest::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("png") << QByteArray("png");
    QTest::newRow("jpeg") << QByteArray("jpeg");
    QTest::newRow("tiff") << QByteArray("tiff");
}

// The disk takes a few kilobytes only: the picture fails whole, and the file it would replace stays.
void ImageFilesTest::fullDiskKeepsTheOldFile()
{
    QFETCH(QByteArray, format);
    QTemporaryDir dir;
    const QString path = dir.filePath("picture." + format);
    QByteArray const old(1000, 'o');
    {
        // The block closes the file, and so flushes it, before the size limit is set.
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(old), qint64(old.size()));
    }

    QString error;
    bool written = false;
    {
        // The raw picture has 160 * 120 * 4 = 76800 bytes, far above the 4096 allowed, while the
        // old file fits.
        TestSupport::FileSizeLimit const limit(4096);
        QVERIFY(limit.isSet());
        written = ImageFiles::write(busyPicture(), path, format, &error);
    }

    QVERIFY(!written);
    QVERIFY(!error.isEmpty());
    QCOMPARE(readAll(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"picture." + format});
}

ONDRIX_TEST_MAIN(ImageFilesTest)
#include "tst_imagefiles.moc"
