/*
 * Runs the WebM and picture-sequence encoders on small generated frames and judges them by what
 * lies on disk afterwards. Frames go in through start(), addFrame() and finish(), in this order,
 * and are read back with probeVideo(), decodeFrames() or QImageReader. The cancel and failure
 * tests look at which files stay, what the StatusController reports and what errorString() holds.
 * Tests that write files do so in a QTemporaryDir of their own, so their order does not matter.
 */
#include "TestSupport.h"

#include "ImageVideoEncoder.h"
#include "Status.h"
#include "StatusController.h"
#include "WebmVideoEncoder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
// A frame that differs from its neighbours, so the encoder cannot drop it as a repeat.
QImage frame(int index, int width, int height)
{
    // Colour and bar move with the index: frame 0 is (0, 128, 255) with the bar at columns 0 to 5,
    // frame 2 is (40, 128, 215) with the bar at 6 to 11. Green stays at 128.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(20 * index % 256, 128, 255 - 20 * index % 256));
    QPainter painter(&image);
    painter.fillRect(index * 3 % width, 0, 6, height, Qt::white);
    return image;
}

// Stops at the first step that fails, so the caller can still ask errorString() about it.
bool writeWebm(WebmVideoEncoder& encoder, int frames, int width, int height)
{
    if (!encoder.start())
        return false;
    for (int i = 0; i < frames; ++i) {
        if (!encoder.addFrame(frame(i, width, height)))
            return false;
    }
    return encoder.finish();
}

// Sorted by name, so tests can compare with a fixed list. Hidden files are included so that a
// leftover starting with a dot is noticed. Subfolders are not listed, and a missing folder gives
// the same empty list as an empty one.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Every frame of the video as ffmpeg decodes it to RGB, in the order it shows them.
QList<QImage> decodeFrames(const QString& file, QSize size)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-i", file, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    // A program that does not start, takes over two minutes or fails gives an empty list, which
    // the callers' check of the frame count turns into a test failure.
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
        return {};
    const QByteArray raw = ffmpeg.readAllStandardOutput();
    const int frameBytes = size.width() * size.height() * 3;
    QList<QImage> frames;
    // A cut-off frame at the end is left out. The row length is passed because QImage otherwise
    // expects rows padded to four bytes, 100 instead of 99 at width 33. The QImage only points
    // into raw; the conversion makes the copy that outlives it.
    for (int offset = 0; offset + frameBytes <= raw.size(); offset += frameBytes)
        frames << QImage(reinterpret_cast<const uchar*>(raw.constData() + offset), size.width(), size.height(),
                         size.width() * 3, QImage::Format_RGB888)
                      .convertToFormat(QImage::Format_RGB32);
    return frames;
}

// Whether two colours are the same but for the encoding's loss.
bool near(QRgb got, QRgb want, int tolerance)
{
    return qAbs(qRed(got) - qRed(want)) <= tolerance && qAbs(qGreen(got) - qGreen(want)) <= tolerance &&
           qAbs(qBlue(got) - qBlue(want)) <= tolerance;
}

QString rgb(QRgb colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
}

void writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// A file that cannot be opened reads as empty, so a comparison with the expected bytes fails.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class EncodersTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the tests and skips them if it fails: a missing tool gives one
    // message instead of many failures.
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable("ffprobe").isEmpty(), "ffprobe (Debian's ffmpeg) is needed");
    }

    void webmReadsBackAsVp8_data()
    {
        QTest::addColumn<bool>("backAndForth");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("expectedFrames");
        QTest::newRow("forward") << false << 10 << 64 << 48 << 10;
        // The last frame is shown again as the first of the way back, so the count doubles
        // exactly: 7 + 7 = 14, not 13.
        QTest::newRow("back and forth doubles the frames") << true << 7 << 64 << 48 << 14;
        QTest::newRow("odd size") << false << 3 << 33 << 17 << 3;
        QTest::newRow("one frame") << true << 1 << 32 << 32 << 2;
    }

    void webmReadsBackAsVp8()
    {
        QFETCH(bool, backAndForth);
        QFETCH(int, frames);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, expectedFrames);
        QTemporaryDir dir;
        const QString file = dir.filePath("clip.webm");
        const QString work = dir.filePath("work/encoder");
        {
            // The block ends the encoder's life before the checks on disk, so the work folder is
            // judged after the destructor has run.
            WebmVideoEncoder encoder(file, width, height, 24, backAndForth, work);
            QVERIFY2(writeWebm(encoder, frames, width, height), qPrintable(encoder.errorString()));
            QCOMPARE(encoder.framesEncoded(), expectedFrames);
        }
        const QMap<QString, QString> stream = TestSupport::probeVideo(file);
        QCOMPARE(stream.value("codec_name"), QString("vp8"));
        QVERIFY2(stream.value("format_name").contains("webm"), qPrintable(stream.value("format_name")));
        QCOMPARE(stream.value("r_frame_rate"), QString("24/1"));
        QCOMPARE(stream.value("width").toInt(), width);
        QCOMPARE(stream.value("height").toInt(), height);
        QCOMPARE(stream.value("nb_read_frames").toInt(), expectedFrames);
        // Nothing of the export stays in the work folder.
        QCOMPARE(filesIn(work), QStringList());
    }

    // Decoded again, every frame has its own colour, red as red and blue as blue, and the way back runs backwards.
    void webmFramesKeepTheirColoursAndOrder_data()
    {
        QTest::addColumn<bool>("backAndForth");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("forward") << false << QList<int>({0, 1, 2, 3});
        // Picture 3 comes twice in a row at the turn: order[3] and order[4] both ask for it.
        QTest::newRow("back and forth") << true << QList<int>({0, 1, 2, 3, 3, 2, 1, 0});
    }

    void webmFramesKeepTheirColoursAndOrder()
    {
        QFETCH(bool, backAndForth);
        QFETCH(QList<int>, order);
        // The colours lie far apart compared with the tolerance of 12. With red and blue
        // exchanged, (220, 30, 30) would read (30, 30, 220), off by 190.
        const QList<QRgb> colours = {qRgb(220, 30, 30), qRgb(30, 200, 40), qRgb(40, 50, 220), qRgb(230, 220, 40)};
        QTemporaryDir dir;
        const QString file = dir.filePath("colours.webm");
        WebmVideoEncoder encoder(file, 48, 32, 24, backAndForth, dir.filePath("encoder"));
        QVERIFY(encoder.start());
        for (QRgb colour : colours) {
            // One flat colour leaves no edges for the chroma subsampling to blur, so even the
            // corner pixels can be held to a small tolerance.
            QImage picture(48, 32, QImage::Format_RGB32);
            picture.fill(colour);
            QVERIFY2(encoder.addFrame(picture), qPrintable(encoder.errorString()));
        }
        QVERIFY(encoder.finish());
        const QList<QImage> frames = decodeFrames(file, QSize(48, 32));
        // Must come before the loop: it stops the test when the count is wrong and so keeps
        // order[i] in range.
        QCOMPARE(frames.size(), order.size());
        for (int i = 0; i < frames.size(); ++i) {
            const QRgb want = colours[order[i]];
            for (const QPoint at : {QPoint(24, 16), QPoint(0, 0), QPoint(47, 31)}) {
                const QRgb got = frames[i].pixel(at);
                QVERIFY2(near(got, want, 12), qPrintable(QStringLiteral("frame %1 at (%2, %3): %4 instead of %5")
                                                             .arg(i)
                                                             .arg(at.x())
                                                             .arg(at.y())
                                                             .arg(rgb(got), rgb(want))));
            }
        }
    }

    // Odd widths: the last column keeps its own colour. Its chroma sample covers that column alone, so it must come
    // from the frame, not from the pixel past the row's end (the next row's first one, or beyond the buffer). The
    // stripes run from top to bottom: the vertical chroma filter has nothing else to mix in.
    void webmKeepsTheLastColumn_data()
    {
        QTest::addColumn<QSize>("size");
        // Width 33 leaves column 32 alone in its chroma sample, and height 17 does the same to the
        // last row. The even size is the control, with full pairs on both sides.
        QTest::newRow("33 x 17") << QSize(33, 17);
        QTest::newRow("35 x 20") << QSize(35, 20);
        QTest::newRow("even, 34 x 18") << QSize(34, 18);
    }

    void webmKeepsTheLastColumn()
    {
        QFETCH(QSize, size);
        const QRgb first = qRgb(40, 210, 40);
        const QRgb inside = qRgb(30, 40, 220);
        const QRgb last = qRgb(230, 30, 30);
        // The columns of the first and of the last chroma sample: two, or one at the end of an odd width.
        const int lastColumns = size.width() % 2 == 1 ? 1 : 2;
        QImage picture(size, QImage::Format_RGB32);
        // At width 33 columns 0 and 1 are green, 2 to 31 blue and 32 red; at width 34 red takes 32
        // and 33. Each stripe begins on an even column, so no chroma sample covers two colours.
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                picture.setPixel(x, y, x < 2 ? first : x >= size.width() - lastColumns ? last : inside);
        QTemporaryDir dir;
        const QString file = dir.filePath("odd.webm");
        WebmVideoEncoder encoder(file, size.width(), size.height(), 24, false, dir.filePath("encoder"));
        QVERIFY(encoder.start());
        QVERIFY(encoder.addFrame(picture));
        // The same picture with three bytes a pixel. QImage pads its rows to a multiple of four
        // bytes, so an encoder that ignored the row length would slant this frame at width 33.
        QVERIFY(encoder.addFrame(picture.convertToFormat(QImage::Format_RGB888)));
        QVERIFY(encoder.finish());
        const QList<QImage> frames = decodeFrames(file, size);
        QCOMPARE(frames.size(), 2);
        for (const QImage& frame : frames) {
            for (int y : {0, size.height() / 2, size.height() - 1}) {
                const struct
                {
                    int x;
                    QRgb want;
                } checks[] = {{0, first}, {size.width() / 2, inside}, {size.width() - 1, last}};
                for (const auto& check : checks) {
                    const QRgb got = frame.pixel(check.x, y);
                    // Wider than for flat pictures, because lossy coding smears the hard edges
                    // between stripes. It still tells them apart: red and blue differ by 200 in
                    // the red channel.
                    QVERIFY2(near(got, check.want, 40), qPrintable(QStringLiteral("(%1, %2): %3 instead of %4")
                                                                       .arg(check.x)
                                                                       .arg(y)
                                                                       .arg(rgb(got), rgb(check.want))));
                }
            }
        }
    }

    // A cancel while finish() runs, up to the moment the new video would replace the old one: the old one stays,
    // nothing new appears and the work folder is left empty.
    void webmCancelWhileFinishingKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("backAndForth");
        QTest::addColumn<bool>("atTheLastReport");
        QTest::newRow("cancelled as finish begins") << false << false;
        // This row waits for a report about the way back, so it needs backAndForth to be true.
        QTest::newRow("cancelled after the way back is encoded") << true << true;
    }

    void webmCancelWhileFinishingKeepsTheOldFile()
    {
        QFETCH(bool, backAndForth);
        QFETCH(bool, atTheLastReport);
        QTemporaryDir dir;
        const QString file = dir.filePath("clip.webm");
        writeFile(file, "the earlier video");
        const QString work = dir.filePath("encoder");
        auto controller = std::make_shared<StatusController>();
        WebmVideoEncoder encoder(file, 32, 32, 24, backAndForth, work);
        encoder.setStatusController(controller);
        // The interrupt has to come from inside finish(), which this connection does when the
        // signal is sent from the test's own thread. It depends on the exact message and the value
        // 100: if the encoder words it differently, no interrupt comes and the check that finish()
        // fails will show it.
        connect(controller.get(), &StatusController::status, this, [&](Status s) {
            if (atTheLastReport && s.getMessage() == "Encoding the way back" && s.getValue() == 100)
                controller->interrupt();
        });
        QVERIFY(encoder.start());
        for (int i = 0; i < 3; ++i)
            QVERIFY(encoder.addFrame(frame(i, 32, 32)));
        if (!atTheLastReport)
            controller->interrupt();
        QVERIFY(!encoder.finish());
        // A cancel is not an error: finish() returns false but the message stays empty, unlike in
        // failuresAreReported().
        QCOMPARE(encoder.errorString(), QString());
        QCOMPARE(readFile(file), QByteArray("the earlier video"));
        // The work folder lies here too but is not listed, as filesIn() gives files only. A
        // half-written video beside the target would show up.
        QCOMPARE(filesIn(dir.path()), QStringList({"clip.webm"}));
        QCOMPARE(filesIn(work), QStringList());
    }

    // The work folder may be shared: an encoder removes its own files and leaves everything else there.
    void workFolderKeepsOtherFiles()
    {
        QTemporaryDir dir;
        const QString work = dir.filePath("encoder");
        QVERIFY(QDir().mkpath(work));
        // A cleanup that went by patterns such as *.webm or *.yuv, instead of by the encoder's own
        // file names, would delete the first two.
        for (const QString name : {"video-AbCdEf.webm", "frames-AbCdEf.yuv", "notes.txt"}) {
            QFile file(QDir(work).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        WebmVideoEncoder encoder(dir.filePath("clip.webm"), 32, 32, 24, true, work);
        QVERIFY(writeWebm(encoder, 2, 32, 32));
        QCOMPARE(filesIn(work), QStringList({"frames-AbCdEf.yuv", "notes.txt", "video-AbCdEf.webm"}));
    }

    // A frame of another size is scaled to the video's, not refused or written at its own size.
    void webmScalesOtherSizes()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("scaled.webm");
        WebmVideoEncoder encoder(file, 64, 48, 24, false, dir.filePath("encoder"));
        QVERIFY(encoder.start());
        // Twice the video's size on both sides, so the aspect ratio stays 4:3. The next frame has
        // the right size but another pixel format; one video has to take both.
        QVERIFY(encoder.addFrame(frame(0, 128, 96)));
        QVERIFY(encoder.addFrame(frame(1, 64, 48).convertToFormat(QImage::Format_RGB888)));
        QVERIFY(encoder.finish());
        const QMap<QString, QString> stream = TestSupport::probeVideo(file);
        QCOMPARE(stream.value("width").toInt(), 64);
        QCOMPARE(stream.value("nb_read_frames").toInt(), 2);
    }

    // Deleted without finish (a cancelled job): the file that was there stays as it was, nothing new appears.
    void webmCancelKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("clip.webm");
        const QString fresh = dir.filePath("fresh.webm");
        {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the earlier video");
        }
        const QString work = dir.filePath("encoder");
        {
            // The end of the block destroys the encoder without finish(), with two frames already
            // taken in. The second encoder does the same for a target that does not exist yet.
            WebmVideoEncoder encoder(file, 32, 32, 24, true, work);
            QVERIFY(encoder.start());
            QVERIFY(encoder.addFrame(frame(0, 32, 32)));
            QVERIFY(encoder.addFrame(frame(1, 32, 32)));
        }
        {
            WebmVideoEncoder encoder(fresh, 32, 32, 24, false, work);
            QVERIFY(encoder.start());
            QVERIFY(encoder.addFrame(frame(0, 32, 32)));
        }
        QFile old(file);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("the earlier video"));
        QVERIFY(!QFile::exists(fresh));
        QCOMPARE(filesIn(work), QStringList());
    }

    // finish() replaces a file that was there (the user agreed to it before the export started).
    void webmFinishReplaces()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("clip.webm");
        {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            // Not a video, so the two frames counted below can only come from the new file.
            old.write("old");
        }
        WebmVideoEncoder encoder(file, 32, 32, 24, false, dir.filePath("encoder"));
        QVERIFY(writeWebm(encoder, 2, 32, 32));
        QCOMPARE(TestSupport::probeVideo(file).value("nb_read_frames").toInt(), 2);
    }

    void failuresAreReported_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("webm in a missing folder") << "webm";
        QTest::newRow("pictures in a missing folder") << "png";
        // Here the folder exists, so the extension alone has to make start() fail.
        QTest::newRow("pictures of an unknown type") << "xyz";
    }

    void failuresAreReported()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        std::unique_ptr<VideoEncoder> encoder;
        if (kind == "webm")
            encoder = std::make_unique<WebmVideoEncoder>(dir.filePath("missing/clip.webm"), 32, 32, 24, false,
                                                         dir.filePath("encoder"));
        else if (kind == "png")
            encoder = std::make_unique<ImageVideoEncoder>(dir.filePath("missing/clip.png"));
        else
            encoder = std::make_unique<ImageVideoEncoder>(dir.filePath("clip.xyz"));
        auto controller = std::make_shared<StatusController>();
        QList<Status> reports;
        connect(controller.get(), &StatusController::status, this, [&reports](Status s) { reports << s; });
        encoder->setStatusController(controller);

        QVERIFY(!encoder->start());
        QVERIFY(!encoder->errorString().isEmpty());
        QVERIFY(!reports.isEmpty());
        QCOMPARE(reports.last().getState(), Status::FAILED);
        // The last report and errorString() are two ways to learn of the same failure and must
        // give the same text.
        QCOMPARE(reports.last().getMessage(), encoder->errorString());
        QCOMPARE(filesIn(dir.path()), QStringList());
    }

    void sequencesReadBack_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("tolerance");
        // JPEG is lossy, so a channel may be off by 12; PNG and TIFF must give back the exact
        // values.
        QTest::newRow("JPEG") << "jpg" << QByteArray("jpeg") << 12;
        QTest::newRow("PNG") << "png" << QByteArray("png") << 0;
        QTest::newRow("TIFF") << "tif" << QByteArray("tiff") << 0;
    }

    void sequencesReadBack()
    {
        QFETCH(QString, extension);
        QFETCH(QByteArray, format);
        QFETCH(int, tolerance);
        QTemporaryDir dir;
        ImageVideoEncoder encoder(dir.filePath("clip." + extension));
        QVERIFY(encoder.start());
        for (int i = 0; i < 3; ++i)
            QVERIFY2(encoder.addFrame(frame(i, 40, 30)), qPrintable(encoder.errorString()));
        QVERIFY(encoder.finish());

        // File numbers start at 1 although the loop counts from 0: frame(0) is in clip_00001.
        // Comparing the whole folder also proves that no file with the plain, unnumbered name is
        // written.
        const QStringList expected = {"clip_00001." + extension, "clip_00002." + extension, "clip_00003." + extension};
        QCOMPARE(filesIn(dir.path()), expected);
        for (int i = 0; i < 3; ++i) {
            QImageReader reader(dir.filePath(expected[i]));
            // This names the image handler that accepts the file, so tif must read as tiff and jpg
            // as jpeg.
            QCOMPARE(reader.format(), format);
            const QImage read = reader.read();
            QCOMPARE(read.size(), QSize(40, 30));
            // Column 39 shows the background, as the bar ends at column 11 even in frame 2. Green
            // is the same in each frame, so red and blue tell the pictures apart.
            const QRgb want = frame(i, 40, 30).pixel(39, 15);
            const QRgb got = read.pixel(39, 15);
            QVERIFY2(qAbs(qRed(got) - qRed(want)) <= tolerance && qAbs(qBlue(got) - qBlue(want)) <= tolerance,
                     qPrintable(expected[i]));
        }
    }

    void frameNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first") << "/out/Video.png" << 1 << "/out/Video_00001.png";
        QTest::newRow("five digits") << "/out/clip.jpg" << 12345 << "/out/clip_12345.jpg";
        QTest::newRow("dots in the name") << "/out/my.clip.tif" << 7 << "/out/my.clip_00007.tif";
        // If the number were filled in with QString::arg() on the path, the name's own %1 would be
        // replaced. This row and the next demand that it stays.
        QTest::newRow("a percent sign is a character") << "/out/a%1b.png" << 1 << "/out/a%1b_00001.png";
        QTest::newRow("percent signs of both places") << "/out/%2_%1.png" << 3 << "/out/%2_%1_00003.png";
    }

    void frameNames()
    {
        QFETCH(QString, file);
        QFETCH(int, index);
        QFETCH(QString, expected);
        QCOMPARE(ImageVideoEncoder::frameFileName(file, index), expected);
    }

    // Only the names the sequence itself writes count as its pictures, whatever else looks like them.
    void existingFramesMatchTheNumberedNameExactly()
    {
        QTemporaryDir dir;
        // Video_1 and Video_000002 have the wrong number of digits, video_00005 the wrong case,
        // and Video_00000 lies below the first number, 1. Video_+0007 has five characters that a
        // plain number parser would read as 7.
        for (const QString name :
             {"Video_00001.png", "Video_00004.png", "Video_12345.png", "Video_1.png", "Video_000002.png",
              "Video_00003.png.bak", "video_00005.png", "Video_00006.jpg", "Video_0000x.png", "Video_00000.png",
              "Video_+0007.png", "MyVideo_00008.png", "Video_00009_00001.png", "Video.png"})
            writeFile(dir.filePath(name), "x");
        // A folder whose name fits in full: the missing 10 below shows that only files count.
        QVERIFY(QDir(dir.path()).mkdir("Video_00010.png"));
        const QMap<int, QString> frames = ImageVideoEncoder::existingFrames(dir.filePath("Video.png"));
        QCOMPARE(frames.keys(), QList<int>({1, 4, 12345}));
        QCOMPARE(frames.value(4), dir.filePath("Video_00004.png"));
        // The same folder seen from another base name: here Video_00009_00001.png is picture 1.
        QCOMPARE(ImageVideoEncoder::existingFrames(dir.filePath("Video_00009.png")).keys(), QList<int>({1}));
        QCOMPARE(ImageVideoEncoder::existingFrames(dir.filePath("Other.png")).size(), 0);
    }
};

ONDRIX_TEST_MAIN(EncodersTest)
#include "tst_encoders.moc"
