/*
 * Paints canvases, writes them as PNG files with PngWriter or Canvas and checks the results
 * against what Magick++ encodes, decodes or scales from the same canvas. The helpers reduce each
 * source to one flat vector of RGB bytes, so Qt's decoder, the library's decoder and the canvas
 * itself can be compared directly. The writer pulls its pixels through a callback that fills a
 * band of rows, and its settings are made before write() is called. Cancelled and failing writes
 * are checked by their result code and by what is left in the temporary folder, which the tests
 * share.
 */
#include "TestSupport.h"

#include "interlacer/Canvas.h"
#include "interlacer/PngWriter.h"

#include <Magick++.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <vector>

namespace {
// Photo-like 16-bit content: gradients, a sharp edge and noise, so that every row filter is chosen somewhere.
void paint(Canvas& canvas, unsigned seed)
{
    // A fixed seed repeats the same noise on each run, so a failing picture can be reproduced.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> noise(-0.02, 0.02);
    const uint32_t w = canvas.getWidth();
    const uint32_t h = canvas.getHeight();
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            // The divisor is kept at 1 or more because a picture one pixel wide has w - 1 = 0; its
            // gradient is then 0 instead of a division by zero.
            const double gx = double(x) / std::max(1u, w - 1);
            const double gy = double(y) / std::max(1u, h - 1);
            // Diagonal stripes: along a row, 5 of each 37 pixels are bright, with hard edges on
            // both sides.
            const double edge = (x + y) % 37 < 5 ? 0.8 : 0.0;
            canvas.setColor(x, y,
                            Color(std::max(0.0, gx * 0.9 + noise(random)), std::max(0.0, gy * 0.7 + edge * 0.2),
                                  std::max(0.0, std::min(1.0, edge + 0.1 + noise(random)))));
        }
}

// The chunk types of a PNG file in order, and the bytes of its pHYs chunk.
QStringList chunkTypes(const QByteArray& data, QByteArray* physical = nullptr)
{
    // A PNG starts with an 8-byte signature. Each chunk then takes 12 bytes (length, type and
    // checksum) besides its data, so IHDR with its 13 data bytes at offset 8 leads to the next
    // chunk at 8 + 12 + 13 = 33. The walk ends when fewer than 12 bytes remain, so empty input
    // gives an empty list.
    QStringList types;
    int pos = 8;
    while (pos + 12 <= data.size()) {
        const quint32 length = qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(data.constData() + pos));
        const QByteArray type = data.mid(pos + 4, 4);
        // The caller's array is filled only when the chunk is met; otherwise it stays as it was
        // passed in.
        if (physical && type == "pHYs")
            *physical = data.mid(pos + 8, int(length));
        types.append(QString::fromLatin1(type));
        pos += 12 + int(length);
    }
    return types;
}

// A file that cannot be opened reads as empty, which then fails the signature check in the test
// instead of stopping here.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The print's bytes as the library's own encoder writes them.
QByteArray libraryPng(const Canvas& canvas)
{
    // The depth is set on a copy, so the canvas keeps its own picture for the comparisons that
    // follow.
    Magick::Image copy(canvas.picture());
    copy.depth(8);
    Magick::Blob blob;
    copy.write(&blob, "PNG24", 8);
    return QByteArray(static_cast<const char*>(blob.data()), int(blob.length()));
}

// Red, green, blue bytes of a decoded picture, row after row.
std::vector<uint8_t> qtPixels(const QImage& image)
{
    // Qt pads each scan line to a multiple of 4 bytes: at a width of 61 a line has 183 colour
    // bytes in 184. Copying width * 3 bytes per row drops the padding, which the other sources do
    // not have.
    std::vector<uint8_t> bytes;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < rgb.height(); ++y)
        bytes.insert(bytes.end(), rgb.constScanLine(y), rgb.constScanLine(y) + rgb.width() * 3);
    return bytes;
}

// Decodes with the library and exports 8-bit RGB without row padding, the same layout as
// qtPixels(). The buffer must have its full size first, since the export writes straight into it.
std::vector<uint8_t> magickPixels(const QByteArray& png)
{
    Magick::Image image;
    image.read(Magick::Blob(png.constData(), size_t(png.size())));
    std::vector<uint8_t> bytes(size_t(image.columns()) * image.rows() * 3);
    image.write(0, 0, image.columns(), image.rows(), "RGB", Magick::CharPixel, bytes.data());
    return bytes;
}

// Asks the picture for its full stretched height in one call, from row 0 on. With the picture's
// own height nothing is stretched and the plain rows come back.
std::vector<uint8_t> rows8(const FileImage& image, uint32_t height)
{
    std::vector<uint8_t> bytes(size_t(image.getWidth()) * height * 3);
    image.getStretchedRows8(height, 0, height, bytes.data());
    return bytes;
}

// Bytes differ by at most 255, so 256 for vectors of unequal size fails whatever tolerance the
// caller uses.
int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
    return largest;
}
} // namespace

// Qt Test runs each private slot as a test, and a slot with the suffix _data first fills the table
// whose rows the test of the same name is run with.
class TestPngWriter : public QObject
{
    Q_OBJECT

private slots:
    void printReadsBackEverywhere_data();
    void printReadsBackEverywhere();
    void resolutionChunkAsTheLibraryWritesIt_data();
    void resolutionChunkAsTheLibraryWritesIt();
    void stretchedRowsMatchTheLibraryScale_data();
    void stretchedRowsMatchTheLibraryScale();
    void cancelledWriteLeavesNoFile();
    void failedWriteLeavesNoFile_data();
    void failedWriteLeavesNoFile();

private:
    // Shared by the tests and their data rows, and removed with the object. Files stay in it from
    // one row to the next, so the checks for leftovers search by a name prefix of their own.
    QTemporaryDir m_dir;
};

void TestPngWriter::printReadsBackEverywhere_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bandRows");
    QTest::addColumn<int>("threads");
    QTest::addColumn<bool>("noise");
    // A band height of 0 leaves the picture in one band. With 7 rows per band, 40 rows make five
    // full bands and a last one of 5; with 3, 50 rows make sixteen and a last one of 2.
    QTest::newRow("one band") << 61 << 40 << 0 << 4 << false;
    QTest::newRow("bands of one row") << 61 << 40 << 1 << 4 << false;
    QTest::newRow("bands of 7 rows, a short last band") << 61 << 40 << 7 << 3 << false;
    QTest::newRow("many bands on one thread") << 33 << 50 << 3 << 1 << false;
    QTest::newRow("random pixels, bands in plain codes") << 61 << 40 << 5 << 4 << true;
    QTest::newRow("one pixel") << 1 << 1 << 0 << 2 << false;
    QTest::newRow("one column") << 1 << 30 << 4 << 2 << false;
}

void TestPngWriter::printReadsBackEverywhere()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bandRows);
    QFETCH(int, threads);
    QFETCH(bool, noise);
    Canvas canvas(uint32_t(width), uint32_t(height), 300, 150);
    paint(canvas, uint32_t(width * 1000 + height));
    if (noise) {
        // Replaces the painted picture with independent random values, which leave a compressor
        // little to shorten. The expected pixels are later taken from this same canvas, so the
        // values themselves need not be known.
        std::mt19937 random(5);
        std::uniform_real_distribution<double> any(0.0, 1.0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                canvas.setColor(uint32_t(x), uint32_t(y), Color(any(random), any(random), any(random)));
    }
    const QString path = m_dir.filePath(QString("print-%1-%2-%3.png").arg(width).arg(height).arg(bandRows));

    PngWriter writer(canvas.getWidth(), canvas.getHeight(), 300, 150);
    writer.setBandRows(uint32_t(bandRows));
    writer.setThreadCount(threads);
    const PngWriter::Result result = writer.write(
        path, [&canvas](uint32_t first, uint32_t count, uint8_t* rows) { canvas.getRows8(first, count, rows); });
    QCOMPARE(int(result), int(PngWriter::Result::WRITTEN));
    const QByteArray written = readAll(path);

    // The file: an 8-bit RGB PNG with only the resolution chunk added.
    QVERIFY(written.startsWith("\x89PNG\r\n\x1a\n"));
    // After the 8-byte signature come the length and type of IHDR (8 bytes), then width and height
    // (4 each), which puts the bit depth at 24 and the colour type at 25.
    QCOMPARE(int(uchar(written[24])), 8); // bit depth
    QCOMPARE(int(uchar(written[25])), 2); // RGB
    QStringList types = chunkTypes(written);
    // The pixel data may be split over several IDAT chunks; dropping repeats leaves the order in
    // which the types first appear.
    types.removeDuplicates();
    QCOMPARE(types, (QStringList{"IHDR", "pHYs", "IDAT", "IEND"}));

    // libpng's strict checker accepts it: checksums of every chunk and of the joined zlib stream.
    const QString pngcheck = QStandardPaths::findExecutable("pngcheck");
    QVERIFY2(!pngcheck.isEmpty(), "pngcheck is missing: run scripts/install-deps.sh");
    QProcess check;
    check.start(pngcheck, {"-q", path});
    QVERIFY(check.waitForFinished(30000));
    QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());

    // Qt and the image library decode the pixels the library's own encoder writes.
    const QByteArray reference = libraryPng(canvas);
    const std::vector<uint8_t> expected = magickPixels(reference);
    QImage image;
    QVERIFY(image.loadFromData(written, "PNG"));
    QCOMPARE(image.size(), QSize(width, height));
    // pHYs holds whole pixels per metre: 300 / 0.0254 = 11811.02 and 150 / 0.0254 = 5905.51. The
    // second is expected as 5905, so the fraction is cut off, not rounded.
    QCOMPARE(image.dotsPerMeterX(), 11811);
    QCOMPARE(image.dotsPerMeterY(), 5905);
    QVERIFY(qtPixels(image) == expected);
    QVERIFY(magickPixels(written) == expected);
    // The canvas's own 8-bit rows must match too, so that a wrong conversion to 8 bits is told
    // apart from a wrong file.
    QVERIFY(rows8(canvas, canvas.getHeight()) == expected);
}

void TestPngWriter::resolutionChunkAsTheLibraryWritesIt_data()
{
    QTest::addColumn<double>("xResolution");
    QTest::addColumn<double>("yResolution");
    // Most of these have a large fraction per metre, such as 719.9 / 0.0254 = 28342.52 and 72 /
    // 0.0254 = 2834.65, so rounding differently from the library would change the chunk's bytes.
    QTest::newRow("720 × 720") << 720.0 << 720.0;
    QTest::newRow("719.9 × 300") << 719.9 << 300.0;
    QTest::newRow("2400.5 × 1200") << 2400.5 << 1200.0;
    QTest::newRow("72 × 96") << 72.0 << 96.0;
}

void TestPngWriter::resolutionChunkAsTheLibraryWritesIt()
{
    QFETCH(double, xResolution);
    QFETCH(double, yResolution);
    Canvas canvas(5, 4, xResolution, yResolution);
    const QString path = m_dir.filePath("resolution.png");
    QVERIFY(canvas.save(path));
    QByteArray ours;
    QByteArray library;
    chunkTypes(readAll(path), &ours);
    chunkTypes(libraryPng(canvas), &library);
    QCOMPARE(ours.toHex(), library.toHex());
}

void TestPngWriter::stretchedRowsMatchTheLibraryScale_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("stretchedRows");
    QTest::newRow("enlarged 6.48 times") << 25 << 162;
    QTest::newRow("enlarged by a little") << 40 << 43;
    QTest::newRow("reduced") << 97 << 40;
    QTest::newRow("one row to many") << 1 << 9;
    QTest::newRow("many rows to one") << 9 << 1;
}

void TestPngWriter::stretchedRowsMatchTheLibraryScale()
{
    QFETCH(int, rows);
    QFETCH(int, stretchedRows);
    Canvas canvas(47, uint32_t(rows), 720, 720);
    paint(canvas, uint32_t(rows));
    const std::vector<uint8_t> ours = rows8(canvas, uint32_t(stretchedRows));

    Magick::Image scaled(canvas.picture());
    Magick::Geometry geometry(47, uint32_t(stretchedRows));
    // Makes the library take the size literally. Without it the proportions would be kept and 47
    // columns by the new height would not come out.
    geometry.aspect(true);
    scaled.scale(geometry);
    scaled.depth(8);
    Magick::Blob blob;
    scaled.write(&blob, "PNG24", 8);
    const std::vector<uint8_t> library =
        magickPixels(QByteArray(static_cast<const char*>(blob.data()), int(blob.length())));
    // The two scalers may round differently, so one level of 255 is allowed here. The file check
    // below allows none, because both sides come from the same stretched rows.
    QVERIFY(largestDifference(ours, library) <= 1);

    // Written as a file, the stretched print decodes to the same rows.
    const QString path = m_dir.filePath("stretched.png");
    QString error;
    QCOMPARE(int(canvas.write(path, uint32_t(stretchedRows), {}, &error)), int(PngWriter::Result::WRITTEN));
    QImage image(path);
    QCOMPARE(image.size(), QSize(47, stretchedRows));
    QVERIFY(qtPixels(image) == ours);
}

void TestPngWriter::cancelledWriteLeavesNoFile()
{
    Canvas canvas(40, 60, 100, 100);
    paint(canvas, 7);
    // Cancelled at the first check, and after a few bands of many.
    for (int allowed : {0, 3}) {
        const QString path = m_dir.filePath(QString("cancelled-%1.png").arg(allowed));
        std::atomic<int> asked{0};
        PngWriter writer(40, 60, 100, 100);
        writer.setBandRows(2);
        // Answers no to the first `allowed` questions and yes from then on: with 3, the fourth
        // question cancels, well before the 30 bands of 2 rows are done. The counter is atomic so
        // that it holds even when asked from several threads.
        writer.setCancelCheck([&asked, allowed] { return asked.fetch_add(1) >= allowed; });
        const PngWriter::Result result = writer.write(
            path, [&canvas](uint32_t first, uint32_t count, uint8_t* rows) { canvas.getRows8(first, count, rows); });
        QCOMPARE(int(result), int(PngWriter::Result::CANCELLED));
        QVERIFY(!QFile::exists(path));
        // The pattern also finds a partial file left under a longer name that starts the same way.
        QCOMPARE(QDir(m_dir.path()).entryList({"cancelled-*"}, QDir::Files), QStringList());
    }

    // A print written before under that name stays as it was.
    const QString path = m_dir.filePath("earlier.png");
    QVERIFY(canvas.save(path));
    const QByteArray before = readAll(path);
    QString error;
    // 90 rows instead of 60 would give different bytes, so equal bytes show that the cancelled
    // write did not replace the file.
    QCOMPARE(int(canvas.write(
                 path, 90, [] { return true; }, &error)),
             int(PngWriter::Result::CANCELLED));
    QCOMPARE(readAll(path), before);
}

void TestPngWriter::failedWriteLeavesNoFile_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("a missing folder") << "folder";
    QTest::newRow("a path that is a folder") << "directory";
    QTest::newRow("rows that cannot be made") << "rows";
    QTest::newRow("a disk that fills up") << "disk";
}

void TestPngWriter::failedWriteLeavesNoFile()
{
    QFETCH(QString, failure);
    QString path = m_dir.filePath("failed-" + failure + ".png");
    if (failure == "folder")
        path = m_dir.filePath("no such folder/print.png");
    if (failure == "directory")
        QVERIFY(QDir(m_dir.path()).mkpath(path));
    PngWriter writer(20, 30, 100, 100);
    writer.setBandRows(4);
    // The disk takes the header but not the rows: files of this process may grow to 100 bytes only.
    rlimit previous{};
    void (*previousHandler)(int) = SIG_DFL;
    if (failure == "disk") {
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
        // Exceeding the file size limit raises SIGXFSZ, which by default ends the process.
        // Ignored, it lets the write call return an error that the writer can report.
        previousHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit small = previous;
        // Just the soft limit is lowered, since a process may raise that again up to the hard
        // limit. Signature, IHDR and pHYs take 8 + 25 + 21 = 54 bytes and fit below 100.
        small.rlim_cur = 100;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    // With bands of 4 rows, rows 0 and 4 are delivered and the band at row 8 throws. The exception
    // must not leave write(): it has to come back as FAILED, with its text as the error string.
    const PngWriter::Result result = writer.write(path, [&failure](uint32_t first, uint32_t count, uint8_t* rows) {
        if (failure == "rows" && first >= 8)
            throw std::runtime_error("no memory for the rows");
        std::fill(rows, rows + size_t(count) * 20 * 3, uint8_t(first));
    });
    if (failure == "disk") {
        // The limit counts for the whole process, so it is lifted before the checks, which may
        // return early or write test output.
        setrlimit(RLIMIT_FSIZE, &previous);
        signal(SIGXFSZ, previousHandler);
    }
    QCOMPARE(int(result), int(PngWriter::Result::FAILED));
    QVERIFY(!writer.errorString().isEmpty());
    if (failure == "rows")
        QCOMPARE(writer.errorString(), QString("no memory for the rows"));
    if (failure == "directory")
        QVERIFY(QFileInfo(path).isDir());
    else
        QVERIFY(!QFile::exists(path));
    // The folder made for the "directory" case stays in m_dir for later rows; listing plain files
    // only keeps it out of the result.
    QCOMPARE(QDir(m_dir.path()).entryList({"failed-*"}, QDir::Files), QStringList());
}

ONDRIX_TEST_MAIN(TestPngWriter)
#include "tst_pngwriter.moc"
