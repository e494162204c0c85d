/*
 * Checks the pictures that the program reads, paints and saves through Magick++. FileImage and
 * Canvas have their own quick pixel access, getColor and setColor, beside the library's access
 * through picture(); much of the work here is to show that both see the same pixels after fills,
 * composites, scaling and use from several threads. Saved files are read back three ways: by a
 * small PNG chunk reader, by Qt and by the identify command. Failing reads and writes must leave
 * an empty picture or no file, and log messages that the tests announce before the call.
 */
#include "TestSupport.h"

#include "interlacer/Canvas.h"
#include "interlacer/FileImage.h"

#include <Magick++.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <atomic>
#include <malloc.h>
#include <vector>

namespace {
// Reads the colour type, bit depth and pixels-per-unit chunk straight from a PNG file.
struct PngHeader
{
    // -1 marks a field whose chunk was not met; the values read are single unsigned bytes, so they
    // cannot be negative.
    int bitDepth = -1;
    int colorType = -1;
    quint32 xPerUnit = 0;
    quint32 yPerUnit = 0;
    int unit = -1;
};

// Walks the chunks without any image library, so the result does not depend on how a library
// presents the picture. A file that cannot be opened or lacks the PNG signature gives the default
// header, which then fails the comparisons.
PngHeader readPngHeader(const QString& path)
{
    PngHeader header;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return header;
    const QByteArray data = file.readAll();
    if (!data.startsWith("\x89PNG\r\n\x1a\n"))
        return header;
    // The signature takes the first 8 bytes; chunks follow it directly.
    int pos = 8;
    while (pos + 8 <= data.size()) {
        // PNG stores its numbers with the high byte first, whatever the machine's own order.
        const quint32 length = qFromBigEndian<quint32>(data.constData() + pos);
        const QByteArray type = data.mid(pos + 4, 4);
        const char* body = data.constData() + pos + 8;
        if (type == "IHDR") {
            // Width and height fill bytes 0 to 7 of the body, so depth and colour type are bytes 8
            // and 9. The cast keeps values above 127 from turning negative where char is signed.
            header.bitDepth = quint8(body[8]);
            header.colorType = quint8(body[9]);
        } else if (type == "pHYs") {
            header.xPerUnit = qFromBigEndian<quint32>(body);
            header.yPerUnit = qFromBigEndian<quint32>(body + 4);
            header.unit = quint8(body[8]);
        }
        // The 12 bytes are length, type and checksum, four each. An IHDR body of 13 bytes at
        // position 8 puts the next chunk at 33.
        pos += 12 + int(length);
    }
    return header;
}

// Reads a pixel by the library's own route, as the yardstick for getColor. Dividing the stored
// 16-bit quantum by 65535.0 gives the same double as the fast path gives for the same quantum.
Color referenceColor(const FileImage& image, uint32_t x, uint32_t y)
{
    const Magick::ColorRGB c = image.picture().pixelColor(x, y);
    const Magick::PixelPacket p = c;
    return Color(p.red / 65535.0, p.green / 65535.0, p.blue / 65535.0);
}

// Exact equality is meant: both sides come from an integer quantum divided by 65535.0, so a
// difference of one level shows.
bool sameColor(const Color& a, const Color& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
} // namespace

class TestImage : public QObject
{
    Q_OBJECT

private slots:
    void quantisation_data();
    void quantisation();
    void newPictureIsBlack();
    void newPictureRowsSetFromThreads_data();
    void newPictureRowsSetFromThreads();
    void canvasPixelRectangles_data();
    void canvasPixelRectangles();
    void windowFillPaintsCornersIncluded();
    void fastPathMatchesLibraryAfterEveryOperation();
    void concurrentReadsAgree();
    void printPngIsEightBitRgbWithResolution_data();
    void printPngIsEightBitRgbWithResolution();
    void loadConvertsToRgb_data();
    void loadConvertsToRgb();
    void loadFailures_data();
    void loadFailures();
    void loadRefusesFifoAndChunkBomb_data();
    void loadRefusesFifoAndChunkBomb();
    void saveIntoMissingFolderFails();
    void cancelledReadStopsPartWay();
    void annotateDrawsWithShippedFont();
};

void TestImage::quantisation_data()
{
    QTest::addColumn<double>("channel");
    QTest::addColumn<int>("quantum");
    // 0.5 * 65535 = 32767.5, and the fraction is dropped, not rounded up.
    QTest::newRow("half truncates to 32767") << 0.5 << 32767;
    QTest::newRow("quarter truncates to 16383") << 0.25 << 16383;
    QTest::newRow("one is full") << 1.0 << 65535;
    QTest::newRow("above one is clamped") << 1.5 << 65535;
    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("just below one level") << 1.0 / 65535.0 * 0.999 << 0;
    // Converted straight to an unsigned quantum, a negative channel could come out as a bright
    // one.
    QTest::newRow("negative never wraps") << -0.25 << 0;
}

void TestImage::quantisation()
{
    QFETCH(double, channel);
    QFETCH(int, quantum);
    FileImage image(3, 2);
    // A pixel off the first row and column also catches a mistake in the row or column offset.
    image.setColor(1, 1, Color(channel, channel, channel));
    const Color read = image.getColor(1, 1);
    QCOMPARE(read.red, quantum / 65535.0);
    QCOMPARE(read.green, quantum / 65535.0);
    QCOMPARE(read.blue, quantum / 65535.0);
    // The library holds the same quantum as the fast path.
    const Magick::PixelPacket p = image.picture().pixelColor(1, 1);
    QCOMPARE(int(p.red), quantum);
}

void TestImage::newPictureIsBlack()
{
    FileImage image(4, 3);
    QCOMPARE(image.getWidth(), 4u);
    QCOMPARE(image.getHeight(), 3u);
    QCOMPARE(image.picture().xResolution(), 72.0);
    QCOMPARE(image.picture().yResolution(), 72.0);
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            QVERIFY(sameColor(image.getColor(x, y), Color(0, 0, 0)));
    // Zero width and height mark a picture without content; the load tests below rely on the same
    // sign for a failed read.
    FileImage empty;
    QCOMPARE(empty.getWidth(), 0u);
    QCOMPARE(empty.getHeight(), 0u);
}

void TestImage::newPictureRowsSetFromThreads_data()
{
    QTest::addColumn<QString>("then"); // what follows the rows set from threads
    QTest::newRow("read from threads") << "read";
    QTest::newRow("black window over set rows") << "black window";
    QTest::newRow("library operation") << "scale";
}

void TestImage::newPictureRowsSetFromThreads()
{
    // A new picture's memory is made black row by row where rows are first set: the rows set keep their
    // columns, the rest of each is black, and rows never set read black however the picture is used next.
    QFETCH(QString, then);
    const uint32_t width = 40;
    const uint32_t height = 600;
    // Fresh pages read as black already; blocks of this size from the heap, with a used block of the picture's
    // size freed just before, give the picture memory that is not.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    {
        // 40 * 600 pixels of 8 bytes are 192000 bytes, plus a margin; far below the 32 MB
        // threshold, so the block comes from the heap. It is filled with 0xff and freed at the
        // brace, just before the picture asks for its memory.
        std::vector<uint8_t> used(size_t(width) * height * 8 + 4096, 0xff);
        // Reading the block back makes use of the fill, which an optimiser could otherwise drop.
        QVERIFY(used.back() == 0xff);
    }
    FileImage image(width, height);
    const std::vector<uint32_t> columns{1, 7, 39};
    const std::vector<Color> colors{Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)};
    // Rows 0, 3, 6 and so on are never written, and must still read black.
    auto isSet = [](uint32_t y) { return y % 3 != 0; };
    std::vector<std::unique_ptr<QThread>> writers;
    // Thread t takes rows t, t + 6, t + 12 and so on, so no two threads write the same row, yet
    // neighbouring rows belong to different threads. Threads 0 and 3 meet only rows that isSet
    // rejects.
    for (uint32_t t = 0; t < 6; ++t) {
        // t is captured by value because the loop goes on changing it; the rest can be captured by
        // reference, as the threads are waited for before those variables go.
        writers.emplace_back(QThread::create([&, t] {
            for (uint32_t y = t; y < height; y += 6)
                if (isSet(y))
                    image.setColors(y, columns.data(), uint32_t(columns.size()), colors.data());
        }));
        writers.back()->start();
    }
    for (auto& writer : writers)
        writer->wait();

    const Window<unsigned int> window(0, 100, width, 50);
    // Black over rows that hold colour must be a real write: row 100, for one, was set by a
    // thread.
    if (then == "black window")
        image.setColor(window, Color(0, 0, 0));
    // Scaling to the same size sends the picture through the library while the expected pixels
    // stay as they are.
    if (then == "scale")
        image.scale(width, height);
    auto expected = [&](uint32_t x, uint32_t y) {
        if (!isSet(y) || (then == "black window" && y >= 100 && y < 150))
            return Color(0, 0, 0);
        for (size_t k = 0; k < columns.size(); ++k)
            if (columns[k] == x)
                return colors[k];
        return Color(0, 0, 0);
    };
    // The threads only count, because a failing QVERIFY inside a thread's function would return
    // from that function alone and the test would run on.
    std::atomic<int> mismatches{0};
    std::vector<std::unique_ptr<QThread>> readers;
    // All four readers cover the whole picture, so rows never set may be met by several of them at
    // once.
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back(QThread::create([&] {
            for (uint32_t y = 0; y < height; ++y)
                for (uint32_t x = 0; x < width; ++x)
                    if (!sameColor(image.getColor(x, y), expected(x, y)))
                        ++mismatches;
        }));
        readers.back()->start();
    }
    for (auto& reader : readers)
        reader->wait();
    QCOMPARE(mismatches.load(), 0);
    // Steps of 7 are not a multiple of 3, so the sample holds both rows that were set and rows
    // that were not.
    for (uint32_t y = 0; y < height; y += 7)
        for (uint32_t x = 0; x < width; ++x)
            QVERIFY2(sameColor(referenceColor(image, x, y), expected(x, y)),
                     qPrintable(QString("library pixel %1,%2").arg(x).arg(y)));
}

void TestImage::canvasPixelRectangles_data()
{
    QTest::addColumn<uint>("px");
    QTest::addColumn<uint>("py");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("bottom");
    // 100 by 50 pixels at 100 per unit cover 1 by 0.5, with the origin in the centre and y
    // pointing up. The top edge is at 0.25 and a pixel is 0.01 high, so the first row's bottom is
    // at 0.24.
    QTest::newRow("top-left pixel") << 0u << 0u << -0.5 << 0.24;
    QTest::newRow("bottom-right pixel") << 99u << 49u << 0.49 << -0.25;
    // Column 50 starts at 50 * 0.01 - 0.5 = 0, and row 24 ends at 0.25 - 25 * 0.01 = 0.
    QTest::newRow("pixel right of the centre, above it") << 50u << 24u << 0.0 << 0.0;
}

void TestImage::canvasPixelRectangles()
{
    QFETCH(uint, px);
    QFETCH(uint, py);
    QFETCH(double, left);
    QFETCH(double, bottom);
    const Canvas canvas(100, 50, 100.0, 100.0);
    const Rectangle r = canvas.getPixelDimensions(px, py);
    // An absolute tolerance is used because QCOMPARE would demand an exact zero in the row that
    // expects 0.
    QVERIFY(qAbs(r.x - left) < 1e-12);
    QVERIFY(qAbs(r.y - bottom) < 1e-12);
    QCOMPARE(r.w, 0.01);
    QCOMPARE(r.h, 0.01);
    QVERIFY(qAbs(r.getArea() - 0.0001) < 1e-15);
    const Rectangle block = canvas.getWindowDimensions(0, 0, 100, 50);
    QVERIFY(qAbs(block.x + 0.5) < 1e-12 && qAbs(block.y + 0.25) < 1e-12);
    QCOMPARE(block.w, 1.0);
    QCOMPARE(block.h, 0.5);
}

void TestImage::windowFillPaintsCornersIncluded()
{
    FileImage image(10, 10);
    image.setColor(0, 0, Color(0, 0, 1)); // a pixel set before the fill must survive it
    // The window is x, y, width, height: columns 2 to 5 and rows 3 to 7.
    image.setColor(Window<unsigned int>(2, 3, 4, 5), Color(1, 0.5, 0));
    // 0.5 has no exact quantum, so the expected green is taken through the same truncation as the
    // fill.
    const Color fill(1, FileImage::toQuantum(0.5) / 65535.0, 0);
    for (uint32_t y = 0; y < 10; ++y)
        for (uint32_t x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x <= 5 && y >= 3 && y <= 7;
            Color expected = inside ? fill : Color(0, 0, 0);
            if (x == 0 && y == 0)
                expected = Color(0, 0, 1);
            QVERIFY2(sameColor(image.getColor(x, y), expected), qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
        }
    QVERIFY(sameColor(image.getColor(10, 0), Color())); // outside the picture reads black, no crash
}

void TestImage::fastPathMatchesLibraryAfterEveryOperation()
{
    // Each step mixes fast-path writes with a library operation; afterwards the fast path must read
    // exactly what the library's own per-pixel access reads.
    FileImage image(32, 24, 300.0, 300.0);
    for (uint32_t y = 0; y < 24; ++y)
        for (uint32_t x = 0; x < 32; ++x)
            image.setColor(x, y, Color(x / 31.0, y / 23.0, (x * y % 7) / 6.0));
    // Returns the first difference as text, empty when there is none. QVERIFY cannot be used in
    // here, since it expands to a return without a value.
    auto compareAll = [&image](const char* step) {
        for (uint32_t y = 0; y < image.getHeight(); ++y)
            for (uint32_t x = 0; x < image.getWidth(); ++x)
                if (!sameColor(image.getColor(x, y), referenceColor(image, x, y)))
                    return QString("%1: pixel %2,%3 differs").arg(step).arg(x).arg(y);
        return QString();
    };
    QCOMPARE(compareAll("writes"), QString());

    image.setColor(Window<unsigned int>(4, 4, 8, 8), Color(0.2, 0.4, 0.6));
    QCOMPARE(compareAll("fill"), QString());

    FileImage patch(6, 5);
    patch.setColor(2, 2, Color(1, 1, 1));
    // Of the 6 by 5 patch only columns 28 to 31 and rows 20 to 23 fit. Its white pixel (2, 2)
    // lands on (30, 22); its black pixel (3, 3) lands on (31, 23), which was white before.
    image.composite(patch, 28, 20); // clipped at the right and bottom edges
    QCOMPARE(compareAll("composite"), QString());
    QVERIFY(sameColor(image.getColor(30, 22), Color(1, 1, 1)));
    QVERIFY(sameColor(image.getColor(31, 23), Color(0, 0, 0)));

    // A fast-path write right before scaling must reach the library's pixels, or the scaled
    // picture would be made from old ones.
    image.setColor(5, 5, Color(0.9, 0.1, 0.3));
    image.scale(64, 12);
    QCOMPARE(image.getWidth(), 64u);
    QCOMPARE(image.getHeight(), 12u);
    QCOMPARE(compareAll("scale"), QString());
}

void TestImage::concurrentReadsAgree()
{
    FileImage image(257, 129);
    for (uint32_t y = 0; y < 129; ++y)
        for (uint32_t x = 0; x < 257; ++x)
            image.setColor(x, y, Color(x / 256.0, y / 128.0, 0.5));
    image.setColor(Window<unsigned int>(0, 0, 1, 1), Color(0, 0, 0)); // drops the view: threads race to make it
    std::atomic<int> mismatches{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back(QThread::create([&image, &mismatches] {
            // Column 0 is left out, and with it the pixel just filled. In the rest, red depends on
            // the column alone, so its expected quantum is easy to work out.
            for (uint32_t y = 0; y < 129; ++y)
                for (uint32_t x = 1; x < 257; ++x)
                    if (image.getColor(x, y).red != FileImage::toQuantum(x / 256.0) / 65535.0)
                        ++mismatches;
        }));
        threads.back()->start();
    }
    for (auto& thread : threads)
        thread->wait();
    QCOMPARE(mismatches.load(), 0);
}

void TestImage::printPngIsEightBitRgbWithResolution_data()
{
    QTest::addColumn<bool>("uniform");
    QTest::addColumn<double>("resolution");
    // Uniform white is the hard case: ImageMagick may store such a picture as greyscale or with a
    // palette when nothing prevents it.
    QTest::newRow("uniform white at 720 ppi stays RGB") << true << 720.0;
    QTest::newRow("coloured at 300 ppi") << false << 300.0;
}

void TestImage::printPngIsEightBitRgbWithResolution()
{
    QFETCH(bool, uniform);
    QFETCH(double, resolution);
    QTemporaryDir dir;
    const QString path = dir.filePath("print.png");
    Canvas canvas(40, 20, resolution, resolution);
    canvas.setColor(Window<unsigned int>(0, 0, 40, 20), Color(1, 1, 1));
    if (!uniform)
        canvas.setColor(3, 4, Color(1, 0, 0.5));
    // The depth has to be set before saving, as the pixels in memory are 16 bits a channel.
    canvas.setDepth(8);
    QVERIFY(canvas.save(path));

    const PngHeader header = readPngHeader(path);
    QCOMPARE(header.bitDepth, 8);
    QCOMPARE(header.colorType, 2); // truecolour RGB
    QCOMPARE(header.unit, 1);      // metre
    // The file holds whole pixels per metre: 720 / 0.0254 = 28346.46 is cut to 28346, and 300
    // gives 11811.
    const quint32 perMetre = quint32(resolution / 0.0254);
    QCOMPARE(header.xPerUnit, perMetre);
    QCOMPARE(header.yPerUnit, perMetre);

    QImageReader reader(path);
    const QImage read = reader.read();
    QVERIFY2(!read.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(read.size(), QSize(40, 20));
    QCOMPARE(read.dotsPerMeterX(), int(perMetre));
    QCOMPARE(read.pixel(0, 0), qRgb(255, 255, 255));
    // Channel 0.5 is stored as quantum 32767, and 32767 / 257 = 127.5 falls just short of the
    // half, giving 127 and not 128.
    if (!uniform)
        QCOMPARE(read.pixel(3, 4), qRgb(255, 0, 127));

    // The test needs ImageMagick's identify on the search path; waiting is limited to 20 seconds.
    QProcess identify;
    identify.start("identify", {"-units", "PixelsPerInch", "-format", "%z %[channels] %x", path});
    QVERIFY(identify.waitForFinished(20000));
    const QString line = QString::fromUtf8(identify.readAllStandardOutput());
    QVERIFY2(line.startsWith("8 srgb"), qPrintable(line));
    // 28346 pixels per metre times 0.0254 is 719.988 per inch, so the resolution does not come
    // back as a round 720.
    if (resolution == 720.0)
        QVERIFY2(line.contains("719.99"), qPrintable(line));
}

void TestImage::loadConvertsToRgb_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("red");
    QTest::addColumn<double>("green");
    QTest::addColumn<double>("blue");
    QTest::addColumn<double>("tolerance");
    // JPEG is lossy and the inks have to be converted, hence the wide tolerance; the PNG rows
    // below are lossless and get almost none.
    QTest::newRow("CMYK JPEG of pure red reads red") << "red-cmyk.jpg" << 1.0 << 0.0 << 0.0 << 0.02;
    QTest::newRow("greyscale PNG gives equal channels")
        << "grey.png" << 128 / 255.0 << 128 / 255.0 << 128 / 255.0 << 1e-9;
    QTest::newRow("palette PNG gives its colour") << "palette.png" << 1.0 << 0.0 << 0.0 << 1e-9;
}

void TestImage::loadConvertsToRgb()
{
    QFETCH(QString, file);
    QFETCH(double, red);
    QFETCH(double, green);
    QFETCH(double, blue);
    QFETCH(double, tolerance);
    FileImage image;
    QVERIFY(image.load(QString(ONDRIX_TEST_DATA) + "/images/" + file));
    QCOMPARE(image.getWidth(), 16u);
    QCOMPARE(image.getHeight(), 8u);
    const Color c = image.getColor(5, 3);
    QVERIFY2(qAbs(c.red - red) <= tolerance && qAbs(c.green - green) <= tolerance && qAbs(c.blue - blue) <= tolerance,
             qPrintable(QString("%1 %2 %3").arg(c.red).arg(c.green).arg(c.blue)));
}

void TestImage::loadFailures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("create");
    QTest::addColumn<QString>("message");
    // A QString sent to qCritical is printed in quotes with its inner quotes escaped, so the
    // expected text carries the backslashes.
    QTest::newRow("missing file") << QByteArray() << false << "Error opening read only image file \\\"%1\\\"";
    QTest::newRow("text file") << QByteArray("no picture here") << true << "Error reading image from BLOB";
    QTest::newRow("empty file") << QByteArray() << true << "Error reading image from BLOB";
}

void TestImage::loadFailures()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, create);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.jpg");
    if (create) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The placeholder is looked for first because arg() on a text without one prints a warning of
    // its own.
    const QString expected = "\"" + (message.contains("%1") ? message.arg(path) : message) + "\"";
    // Messages are announced before the load, and one that never comes fails the test. The exact
    // text goes first in the list, so the catch-all pattern after it is left for the other
    // message.
    QTest::ignoreMessage(QtCriticalMsg, qPrintable(expected));
    if (create)
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(".+")); // the library's own text
    FileImage image;
    QVERIFY(!image.load(path));
    QCOMPARE(image.getWidth(), 0u);
    QCOMPARE(image.getHeight(), 0u);
}

void TestImage::loadRefusesFifoAndChunkBomb_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("png whose text chunk claims 2 GB") << "bomb";
}

// Neither waits on a FIFO nor allocates what a chunk claims.
void TestImage::loadRefusesFifoAndChunkBomb()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.png");
    if (kind == "fifo")
        QVERIFY(!TestSupport::makeFifo(path).isEmpty());
    else
        QCOMPARE(TestSupport::writeChunkBombPng(path, 100, 25), path);
    // Set up before the read, so that a read stuck on the FIFO ends and the test can fail instead
    // of hanging.
    FifoUnblocker guard(path, 3000);
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(".+"));
    // The peak never goes down, so only its growth during the load counts: under 256 MiB, against
    // a claim of 2 GB.
    const qint64 peakBefore = TestSupport::peakResidentKiB();
    FileImage image;
    QVERIFY(!image.load(path));
    QVERIFY(TestSupport::peakResidentKiB() - peakBefore < 256 * 1024);
    QVERIFY2(!guard.unblocked(), "the read waited on the FIFO");
    QCOMPARE(image.getWidth(), 0u);
}

void TestImage::saveIntoMissingFolderFails()
{
    QTemporaryDir dir;
    // The folder is never created, so opening the file for writing must fail.
    const QString path = dir.filePath("missing/print.png");
    QTest::ignoreMessage(QtCriticalMsg,
                         qPrintable(QString("\"Error opening write only image file \\\"%1\\\"\"").arg(path)));
    FileImage image(4, 4);
    QVERIFY(!image.save(path));
    QVERIFY(!QFile::exists(path));
}

void TestImage::cancelledReadStopsPartWay()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("large.jpg");
    QVERIFY(!TestSupport::writeGradientPicture(path, 1200, 900).isEmpty());

    // The read asks about its progress: once the cancel answers true it stops, and load fails.
    int asked = 0;
    {
        // The cancel is in force for as long as this object lives. It answers false three times
        // and true from the fourth question on.
        const FileImage::ReadCancel cancel([&asked] { return ++asked > 3; });
        FileImage image;
        QVERIFY(!image.load(path));
        QCOMPARE(image.getWidth(), 0u);
        QVERIFY(asked > 3);
        // An upper bound shows that the read ended soon after the first true, not merely that it
        // failed at its end.
        QVERIFY2(asked < 20, qPrintable(QString("asked %1 times").arg(asked))); // stopped part way
    }
    // Outside the scope, and on other threads, reads are whole.
    FileImage image;
    QVERIFY(image.load(path));
    QCOMPARE(image.getWidth(), 1200u);
    const FileImage::ReadCancel never([] { return false; });
    std::atomic<bool> otherThreadLoaded{false};
    // The second thread installs its own cancel, which must govern its read whatever is installed
    // on this thread.
    QThread* other = QThread::create([&] {
        const FileImage::ReadCancel always([] { return false; });
        FileImage there;
        otherThreadLoaded = there.load(path) && there.getHeight() == 900;
    });
    // Placed before start(), so this thread's cancel already answers true while the other thread
    // reads. If cancels were shared between threads, that load could fail.
    const FileImage::ReadCancel here([] { return true; });
    other->start();
    QVERIFY(other->wait(30000));
    delete other;
    QVERIFY(otherThreadLoaded);
}

void TestImage::annotateDrawsWithShippedFont()
{
    QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + "/default.ttf"));
    Canvas canvas(200, 60, 300.0, 300.0);
    canvas.setColor(Window<unsigned int>(0, 0, 200, 60), Color(1, 1, 1));
    canvas.setColor(Window<unsigned int>(0, 0, 0, 0), Color(0, 0, 0)); // fill colour for the text
    canvas.setFontSize(20);
    canvas.annotate("60.000", 0, 0, 200, 60);
    int dark = 0;
    int darkLeft = 0;
    // Dark pixels are counted over the whole canvas, and again for the leftmost 40 columns alone.
    for (uint32_t y = 0; y < 60; ++y)
        for (uint32_t x = 0; x < 200; ++x)
            if (canvas.getColor(x, y).red < 0.5) {
                ++dark;
                darkLeft += x < 40 ? 1 : 0;
            }
    // The exact glyph shapes do not matter; a missing font or white text would leave hardly any
    // dark pixel.
    QVERIFY2(dark > 50, qPrintable(QString::number(dark)));
    QCOMPARE(darkLeft, 0); // centred, not at the left edge
}

ONDRIX_TEST_MAIN(TestImage)
#include "tst_image.moc"
