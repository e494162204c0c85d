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
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
// A frame that differs from its neighbours, so the encoder cannot drop it as a repeat.
QImage frame(int index, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(20 * index % 256, 128, 255 - 20 * index % 256));
    QPainter painter(&image);
    painter.fillRect(index * 3 % width, 0, 6, height, Qt::white);
    return image;
}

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

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
}
} // namespace

class EncodersTest : public QObject
{
    Q_OBJECT

private slots:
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

    // The work folder may be shared: an encoder removes its own files and leaves everything else there.
    void workFolderKeepsOtherFiles()
    {
        QTemporaryDir dir;
        const QString work = dir.filePath("encoder");
        QVERIFY(QDir().mkpath(work));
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
        QCOMPARE(reports.last().getMessage(), encoder->errorString());
        QCOMPARE(filesIn(dir.path()), QStringList());
    }

    void sequencesReadBack_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("tolerance");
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

        const QStringList expected = {"clip_00001." + extension, "clip_00002." + extension, "clip_00003." + extension};
        QCOMPARE(filesIn(dir.path()), expected);
        for (int i = 0; i < 3; ++i) {
            QImageReader reader(dir.filePath(expected[i]));
            QCOMPARE(reader.format(), format);
            const QImage read = reader.read();
            QCOMPARE(read.size(), QSize(40, 30));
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
    }

    void frameNames()
    {
        QFETCH(QString, file);
        QFETCH(int, index);
        QFETCH(QString, expected);
        QCOMPARE(ImageVideoEncoder::frameFileName(file, index), expected);
    }
};

ONDRIX_TEST_MAIN(EncodersTest)
#include "tst_encoders.moc"
