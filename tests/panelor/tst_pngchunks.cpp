/*
 * Checks the PNG chunk scanner and the picture size lookup with files that are sound and files
 * that lie about lengths, sizes or checksums. Small helpers build single chunks byte by byte, and
 * pngWith puts such chunks into a picture encoded by Qt, so that a case differs from a good file
 * in one known place. The PngChunks functions read these bytes from memory buffers, while
 * ImageHeader::size gets real paths, including a folder, a missing file and a FIFO. Wrong input
 * must be refused without large memory use or blocking.
 */
#include "TestSupport.h"

#include "ImageHeader.h"
#include "PngChunks.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include <zlib.h>

namespace {
// PNG stores its numbers with the highest byte first, whatever the order of the machine.
QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// One chunk with its checksum; length and checksum can be made to lie.
QByteArray chunk(const QByteArray& type, const QByteArray& data, qint64 claimedLength = -1, bool badCrc = false)
{
    // The checksum covers type and data but not the length field, so a false length leaves it
    // correct.
    const QByteArray body = type + data;
    quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size())));
    // Flipping one bit is enough to make the checksum differ from the right one.
    if (badCrc)
        crc ^= 1;
    // A negative claimedLength means the true size; with 4 and the data "abc" the field says 4
    // while 3 bytes follow.
    return bigEndian(quint32(claimedLength < 0 ? data.size() : claimedLength)) + body + bigEndian(crc);
}

QByteArray header(quint32 width, quint32 height)
{
    // The data is 4 + 4 + 5 = 13 bytes. The size 5 is given because the literal contains zero
    // bytes, at which it would otherwise be cut.
    return chunk("IHDR", bigEndian(width) + bigEndian(height) + QByteArray("\x08\x02\x00\x00\x00", 5));
}

QByteArray physical(quint32 x, quint32 y, quint8 unit)
{
    // 4 + 4 + 1 = 9 bytes, the only length a pHYs chunk may have.
    return bigEndian(x) + bigEndian(y) + QByteArray(1, char(unit));
}

const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);

// A whole small PNG (16 x 8, one colour) through Qt, with the given chunks before its picture data.
QByteArray pngWith(const QByteArray& extraChunks)
{
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    // Qt records a resolution of its own: only the test's chunks may.
    const int own = encoded.indexOf("pHYs");
    // The name is found 4 bytes into the chunk, behind its length. The whole chunk goes: 4 length,
    // 4 type, 9 data and 4 checksum bytes. If there is none, indexOf gives -1 and nothing is
    // removed.
    if (own > 0)
        encoded.remove(own - 4, 4 + 4 + 9 + 4);
    // Qt writes the header right after the signature: the extra chunks go behind it.
    const int afterHeader = 8 + 25;
    return encoded.left(afterHeader) + extraChunks + encoded.mid(afterHeader);
}

bool within(const QByteArray& data, bool headerOnly = false)
{
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    // Starting at 3 and not at 0 shows that the check finds the signature wherever the device
    // stands. A moved position turns the result round, so it fails the row whether true or false
    // was expected.
    buffer.seek(3);
    const bool result = PngChunks::withinLimits(buffer, headerOnly);
    // The position is kept for the reader that follows.
    return buffer.pos() == 3 ? result : !result;
}
} // namespace

class PngChunksTest : public QObject
{
    Q_OBJECT

private slots:
    void limits_data();
    void limits();
    void headerSize_data();
    void headerSize();
    void physicalPixels_data();
    void physicalPixels();
    void imageHeaderOfFiles_data();
    void imageHeaderOfFiles();
    void imageHeaderNeverOpensFifo();
};

void PngChunksTest::limits_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("headerOnly");
    QTest::addColumn<bool>("expected");
    const QByteArray text = chunk("tEXt", "Title\0Print", -1);
    QTest::newRow("sound png") << pngWith(text) << false << true;
    // Data that is not PNG passes, because these limits concern PNG chunks alone.
    QTest::newRow("no png at all") << QByteArray("GIF89a and more") << false << true;
    // The chunk holds 500 bytes but claims 0x7fffffff; code that believed the claim would ask for
    // about 2 GB.
    QTest::newRow("text claiming 2 GB") << kSignature + header(16, 8) + chunk("tEXt", QByteArray(500, 'A'), 0x7fffffff)
                                        << false << false;
    QTest::newRow("text claiming 2 GB, header only")
        << kSignature + header(16, 8) + chunk("zTXt", QByteArray(500, 'A'), 0x7fffffff) << true << false;
    QTest::newRow("length beyond 31 bits")
        << kSignature + header(16, 8) + chunk("iCCP", "x", 0xfffffff0u) << false << false;
    // A claim of 4 data bytes and the checksum need 8 bytes, but only 3 + 4 = 7 follow the type.
    QTest::newRow("claims one byte more than the file holds")
        << kSignature + header(16, 8) + chunk("tEXt", "abc", 4).left(8 + 4 + 3 + 4) << false << false;
    // One byte over the limit; the next two rows use it whole and cut by one byte, so the limit
    // itself is still allowed.
    const QByteArray large(int(PngChunks::MAX_CHUNK_LENGTH) + 1, 'x');
    QTest::newRow("text chunk over the limit, held in full") << pngWith(chunk("tEXt", large)) << false << false;
    QTest::newRow("text chunk at the limit")
        << pngWith(chunk("tEXt", large.left(int(PngChunks::MAX_CHUNK_LENGTH)))) << false << true;
    // A bomb after the picture data is not read by a header read, but it is by a whole read.
    const QByteArray bombAfter = pngWith(QByteArray()).chopped(12) + chunk("tEXt", "x", 0x7fffff00) + chunk("IEND", "");
    // The 12 bytes cut from the end are Qt's empty IEND chunk (4 length, 4 type, 4 checksum), so
    // the bomb stands between the picture data and a new end chunk.
    QTest::newRow("bomb after the picture data") << bombAfter << false << false;
    QTest::newRow("bomb after the picture data, header only") << bombAfter << true << true;
}

void PngChunksTest::limits()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, headerOnly);
    QTEST(within(data, headerOnly), "expected");
}

void PngChunksTest::headerSize_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("qt's png") << pngWith(QByteArray()) << QSize(16, 8);
    // The size comes from the first chunk alone, so the lying chunk behind it does not matter
    // here.
    QTest::newRow("header of a bomb") << kSignature + header(583, 7) + chunk("tEXt", "A", 0x7fffffff) << QSize(583, 7);
    QTest::newRow("zero width") << kSignature + header(0, 7) << QSize();
    // PNG sizes end at 0x7fffffff; this value would turn negative in the int that QSize holds.
    QTest::newRow("width beyond 31 bits") << kSignature + header(0x80000000u, 7) << QSize();
    // 20 bytes are the signature (8), the chunk's length and type (4 + 4) and the width (4), so
    // the height is missing.
    QTest::newRow("cut in the header") << (kSignature + header(5, 7)).left(20) << QSize();
    QTest::newRow("first chunk is no header") << kSignature + chunk("tEXt", "a") + header(5, 7) << QSize();
    QTest::newRow("no png") << QByteArray("\xff\xd8\xff\xe0 jpeg") << QSize();
}

void PngChunksTest::headerSize()
{
    QFETCH(QByteArray, data);
    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QTEST(PngChunks::headerSize(buffer), "expected");
}

void PngChunksTest::physicalPixels_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("found");
    QTest::addColumn<quint32>("x");
    QTest::addColumn<quint32>("y");
    QTest::newRow("metres") << pngWith(chunk("pHYs", physical(11811, 5906, 1))) << true << 11811u << 5906u;
    QTest::newRow("after a text chunk") << pngWith(chunk("tEXt", "a\0b") + chunk("pHYs", physical(100, 50, 1))) << true
                                        << 100u << 50u;
    QTest::newRow("bad checksum") << pngWith(chunk("pHYs", physical(11811, 5906, 1), -1, true)) << false << 0u << 0u;
    QTest::newRow("x beyond 31 bits") << pngWith(chunk("pHYs", physical(0x80000000u, 5906, 1))) << false << 0u << 0u;
    QTest::newRow("y beyond 31 bits") << pngWith(chunk("pHYs", physical(11811, 0xffffffffu, 1))) << false << 0u << 0u;
    QTest::newRow("31 bits exactly") << pngWith(chunk("pHYs", physical(0x7fffffffu, 0x3fffffffu, 1))) << true
                                     << 0x7fffffffu << 0x3fffffffu;
    // One extra byte makes the data 10 long instead of 9; length and checksum are right, so only
    // the size rule can refuse it.
    QTest::newRow("wrong length") << pngWith(chunk("pHYs", physical(100, 50, 1) + "x")) << false << 0u << 0u;
    QTest::newRow("none") << pngWith(QByteArray()) << false << 0u << 0u;
    // A broken chunk is passed over and the search goes on, so the later one counts.
    QTest::newRow("a sound one after a broken one")
        << pngWith(chunk("pHYs", physical(11811, 5906, 1), -1, true) + chunk("pHYs", physical(300, 100, 1))) << true
        << 300u << 100u;
    QTest::newRow("the first of two sound ones")
        << pngWith(chunk("pHYs", physical(300, 100, 1)) + chunk("pHYs", physical(11811, 5906, 1))) << true << 300u
        << 100u;
}

void PngChunksTest::physicalPixels()
{
    QFETCH(QByteArray, data);
    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // Rows that expect nothing found also expect 0 for both, so a refused chunk must not leave its
    // values here.
    quint32 x = 0;
    quint32 y = 0;
    int unit = -1;
    QTEST(PngChunks::physicalPixels(buffer, x, y, unit), "found");
    QTEST(x, "x");
    QTEST(y, "y");
    // The same answer as the PNG library behind Qt's reader, which small pictures are read with.
    QImage image;
    // Only data with a picture in it can be loaded by Qt, and x stays 0 when nothing was found, so
    // the comparison covers just the rows with a result.
    if (data.contains("IDAT") && image.loadFromData(data, "png") && x > 0) {
        QCOMPARE(quint32(image.dotsPerMeterX()), x);
        QCOMPARE(quint32(image.dotsPerMeterY()), y);
        QCOMPARE(unit, 1);
    }
}

void PngChunksTest::imageHeaderOfFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("png") << "png" << QSize(31, 17);
    QTest::newRow("jpeg") << "jpeg" << QSize(33, 19);
    // headerSize can read a size in front of a lying chunk, but ImageHeader::size has to refuse
    // such a file as a whole.
    QTest::newRow("png bomb") << "bomb" << QSize();
    QTest::newRow("no picture") << "text" << QSize();
    QTest::newRow("folder") << "folder" << QSize();
    QTest::newRow("missing") << "missing" << QSize();
}

void PngChunksTest::imageHeaderOfFiles()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    // The name has no suffix, so the format must be found from the content. For "missing" none of
    // the branches below creates anything.
    const QString path = dir.filePath("picture");
    if (kind == "png")
        QVERIFY(QImage(31, 17, QImage::Format_RGB32).save(path, "png"));
    else if (kind == "jpeg")
        QVERIFY(QImage(33, 19, QImage::Format_RGB32).save(path, "jpg"));
    else if (kind == "bomb")
        QCOMPARE(TestSupport::writeChunkBombPng(path, 583, 7), path);
    else if (kind == "folder")
        QVERIFY(QDir().mkpath(path));
    else if (kind == "text") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("no picture here");
    }
    // The peak never falls, so the difference is what the call added on top of it. The limit is
    // 100 MiB, counted in KiB.
    const qint64 before = TestSupport::peakResidentKiB();
    QTEST(ImageHeader::size(path), "expected");
    QVERIFY(TestSupport::peakResidentKiB() - before < 100 * 1024);
}

void PngChunksTest::imageHeaderNeverOpensFifo()
{
    QTemporaryDir dir;
    const QString fifo = TestSupport::makeFifo(dir.filePath("picture.png"));
    QVERIFY(!fifo.isEmpty());
    // Opening a FIFO for reading normally waits until a writer comes. If the size lookup opened
    // it, the guard would have to step in, and the last check would fail.
    FifoUnblocker guard(fifo, 2000);
    QCOMPARE(ImageHeader::size(fifo), QSize());
    QVERIFY(!guard.unblocked());
}

ONDRIX_TEST_MAIN(PngChunksTest)
#include "tst_pngchunks.moc"
