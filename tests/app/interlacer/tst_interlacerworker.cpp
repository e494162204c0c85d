/*
 * Runs whole interlacing jobs on small generated pictures and checks the status reports, the
 * signals and the print file that come out. A test fills a JobParameters, runJob() builds a worker
 * and a controller from it, runs onStarted() on the calling thread and hands back a JobResult; one
 * test drives the worker on a QThread instead. Rows made by a _data slot feed the slot of the same
 * name. The tests share one temporary directory, so a test asserting that no print exists needs an
 * output name that no successful job has used. Process-wide settings are put back before the
 * checks, because a failing check returns from the slot at once.
 */
#include "TestSupport.h"

#include "interlacer/InterlacerWorker.h"

#include "StatusController.h"

#include <Magick++.h>

#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <limits>

namespace {
// What a job emitted, in order of arrival. finished is a count rather than a flag, so a job that
// signals its end twice fails the comparison with 1.
struct JobResult
{
    QList<Status> reports;
    int finished = 0;
    QStringList saved;
};

// The defaults describe a print of 1 x 0.5 inch at 100 ppi, which is 100 x 50 pixels, with 100 /
// 20 = 5 columns under a lens. Tests change just the fields they are about.
struct JobParameters
{
    QVector<QString> pictures;
    QString output;
    // Lenses per inch; runJob() passes the reciprocal, so 20 reaches the worker as a lens width of
    // 0.05 inch.
    double lpi = 20;
    double hres = 100;
    double vres = 100;
    double width = 1;
    double height = 0.5;
    bool stretch = false;
    LayoutOption layout = LayoutOption::FIT;
    double marginWidth = 0;
    double marginHeight = 0;
    double weight = 1;
    TransitionCurve::Type type = TransitionCurve::LINEAR;
    bool bokeh = false;
    uint16_t side = 0;
};

// Runs the job on the calling thread; cancelAfter interrupts it once that message was reported.
JobResult runJob(const JobParameters& p, const QString& cancelAfter = QString())
{
    JobResult result;
    // The division also makes the extreme lens widths: an lpi of infinity becomes 0, and an lpi of
    // 0 becomes infinity under IEEE arithmetic.
    InterlacerWorker worker(p.pictures, p.output, 1.0 / p.lpi, p.hres, p.vres, p.width, p.height, p.stretch, p.layout,
                            p.marginWidth, p.marginHeight, p.weight, p.type, p.bokeh, p.side);
    auto controller = std::make_shared<StatusController>();
    worker.setStatusController(controller);
    // Without a receiver object the lambda is called directly inside the emit, so an interrupt is
    // already set when the worker carries on. The controller is captured by reference: a
    // shared_ptr copied into a connection of its own object would keep that object alive. The
    // report is stored before interrupt() is called, so whatever that call emits lands behind it
    // in the list.
    QObject::connect(controller.get(), &StatusController::status, [&](Status s) {
        result.reports.append(s);
        if (!cancelAfter.isEmpty() && s.getMessage() == cancelAfter)
            controller->interrupt();
    });
    QObject::connect(&worker, &InterlacerWorker::finished, [&] { ++result.finished; });
    QObject::connect(&worker, &InterlacerWorker::imageSaved, [&](const QString& f) { result.saved.append(f); });
    // The job has to be over when this returns, since the result is read straight afterwards and
    // the lambdas refer to locals of this function.
    worker.onStarted();
    return result;
}

// Column x has red 2·x, green 0, blue 255.
QString writeColumnPicture(const QString& path, int width, int height)
{
    // Even values up to 254 keep red below blue, which the margin test relies on to tell picture
    // from band. qRgb() keeps the low 8 bits, so red starts again from 0 at column 128; the 600
    // columns wide picture is used for its size alone.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(2 * x, 0, 255));
    // A failed save gives an empty path, which then shows up as a job that cannot read its
    // picture.
    return image.save(path) ? path : QString();
}

// A BMP whose header claims the given size; QImageReader reports it without reading pixels.
QString writeBmpHeader(const QString& path, qint32 width, qint32 height)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QDataStream out(&file);
    // BMP fields are little-endian, while QDataStream writes big-endian by default.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    // The pixels start at 54, after a file header of 14 bytes and an info header of 40. With 64
    // bytes of pixel data the file is 118 bytes long, whatever width and height claim.
    out << quint32(54 + 64) << quint32(0) << quint32(54);
    out << quint32(40) << width << height << quint16(1) << quint16(24) << quint32(0) << quint32(64) << qint32(2835)
        << qint32(2835) << quint32(0) << quint32(0);
    out.writeRawData(QByteArray(64, '\0').constData(), 64);
    return path;
}

// Qt takes a plain function pointer as message handler, which cannot capture a local list, so the
// target is passed through this pointer. While it is null, captureLog() drops the message.
QStringList* capturedLog = nullptr;
void captureLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (capturedLog)
        capturedLog->append(message);
}

QStringList messages(const JobResult& result)
{
    QStringList list;
    for (const Status& s : result.reports)
        list.append(s.getMessage());
    return list;
}
} // namespace

// QtTest calls the private slots in order of declaration and runs a slot once for each row of its
// _data slot. No slot depends on files left by an earlier one.
class TestInterlacerWorker : public QObject
{
    Q_OBJECT

private slots:
    void marginsAndWindow_data();
    void marginsAndWindow();
    void stretchToPrintHeight_data();
    void stretchToPrintHeight();
    void reportsOfACompleteJob();
    void cancelStopsBeforeWriting();
    void failuresEndTheJob_data();
    void failuresEndTheJob();
    void refusesValuesNoPrintCanBeMadeWith_data();
    void refusesValuesNoPrintCanBeMadeWith();
    void chunkBombAsFirstPictureTakesNoMemory();
    void printKeepsItsLevels_data();
    void printKeepsItsLevels();
    void parameterLogNamesTheSubPixelCount_data();
    void parameterLogNamesTheSubPixelCount();
    void runsOnItsOwnThread();
    void cancelInAnyPhaseLeavesNoFile_data();
    void cancelInAnyPhaseLeavesNoFile();
    void libraryFailureOnAPoolThreadFailsTheJob();

private:
    // Created with the test object and removed with it, so files written for one row are still
    // there in the next.
    QTemporaryDir m_dir;
};

void TestInterlacerWorker::marginsAndWindow_data()
{
    // Read back as 1 for FIT and anything else for CROP.
    QTest::addColumn<int>("layout");
    QTest::addColumn<double>("marginWidth");
    QTest::addColumn<double>("marginHeight");
    QTest::addColumn<int>("mW");
    QTest::addColumn<int>("mH");
    QTest::addColumn<int>("firstRed"); // red of the first column inside the band: where the picture starts
    // Print 100 x 50 pixels, pictures 100 x 25: the vertical margin is measured at the working height.
    QTest::newRow("fit squeezes the pictures inside the margins") << 1 << 0.1 << 0.1 << 10 << 5 << 0;
    // The picture spans the full 100 columns here, so the first one left visible is column 10,
    // with red 2 x 10 = 20.
    QTest::newRow("crop covers the canvas, the band painted over it") << 0 << 0.1 << 0.1 << 10 << 5 << 20;
    QTest::newRow("height margin only still gives a width band of 0") << 1 << 0.0 << 0.2 << 0 << 10 << 0;
    // Two side margins of 0.5 inch use up the whole 1 inch width. The expectation is then a print
    // without margins in either direction, even though the height margin alone would fit.
    QTest::newRow("margins too wide leave no band at all") << 1 << 0.5 << 0.1 << 0 << 0 << 0;
    QTest::newRow("no margins: the whole canvas") << 0 << 0.0 << 0.0 << 0 << 0 << 0;
}

void TestInterlacerWorker::marginsAndWindow()
{
    QFETCH(int, layout);
    QFETCH(double, marginWidth);
    QFETCH(double, marginHeight);
    QFETCH(int, mW);
    QFETCH(int, mH);
    QFETCH(int, firstRed);
    JobParameters p;
    const QString picture = writeColumnPicture(m_dir.filePath("columns.png"), 100, 25);
    // Interlacing one picture with itself gives that picture again, so the expected colour of a
    // pixel does not depend on which of the three its column was taken from.
    p.pictures = {picture, picture, picture};
    // The row name goes into the file name, so a row cannot pass by reading the print of the row
    // before it.
    p.output = m_dir.filePath(QString("margins-%1.png").arg(QTest::currentDataTag()).replace(' ', '_'));
    p.layout = layout == 1 ? LayoutOption::FIT : LayoutOption::CROP;
    p.marginWidth = marginWidth;
    p.marginHeight = marginHeight;
    const JobResult result = runJob(p);
    QCOMPARE(result.reports.last().getState(), Status::COMPLETED);

    const QImage print(p.output);
    QCOMPARE(print.size(), QSize(100, 25));
    // Picture pixels have more blue than red; registration marks (white, red, black) never do.
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 100; ++x) {
            const QRgb c = print.pixel(x, y);
            // With mH = 5 the band covers rows 0 to 4 and 20 to 24, with mW = 10 columns 0 to 9
            // and 90 to 99. When both are 0 no pixel meets the condition, so the test demands
            // picture everywhere.
            const bool band = y < mH || y > 24 - mH || x < mW || x > 99 - mW;
            // Comparing the two conditions for equality checks both directions: a mark inside the
            // picture fails as much as picture showing through the band.
            QVERIFY2(band == (qBlue(c) <= qRed(c)), qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
        }
    QCOMPARE(qRed(print.pixel(mW, mH)), firstRed);
    QCOMPARE(qBlue(print.pixel(mW, mH)), 255);
}

void TestInterlacerWorker::stretchToPrintHeight_data()
{
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<int>("pictureHeight");
    QTest::addColumn<int>("expectedHeight");
    // 0.5 inch at 100 ppi asks for 50 rows, twice what the picture has.
    QTest::newRow("stretched to the print height") << true << 25 << 50;
    QTest::newRow("without stretch the pictures' height stays") << false << 25 << 25;
    QTest::newRow("pictures of the print height are kept") << true << 50 << 50;
}

void TestInterlacerWorker::stretchToPrintHeight()
{
    QFETCH(bool, stretch);
    QFETCH(int, pictureHeight);
    QFETCH(int, expectedHeight);
    JobParameters p;
    const QString picture =
        writeColumnPicture(m_dir.filePath(QString("h%1.png").arg(pictureHeight)), 100, pictureHeight);
    p.pictures = {picture, picture};
    p.output = m_dir.filePath("stretch.png");
    p.stretch = stretch;
    const JobResult result = runJob(p);
    QCOMPARE(result.reports.last().getState(), Status::COMPLETED);
    // The scaling report must appear exactly when there is something to scale: with stretch on and
    // 50 rows already present the step is skipped, not run at a factor of 1.
    QCOMPARE(messages(result).contains("Scaling image"), stretch && pictureHeight != 50);
    QCOMPARE(QImage(p.output).size(), QSize(100, expectedHeight));
}

void TestInterlacerWorker::reportsOfACompleteJob()
{
    JobParameters p;
    const QString picture = writeColumnPicture(m_dir.filePath("report.png"), 100, 25);
    p.pictures = {picture, picture};
    p.output = m_dir.filePath("report-print.png");
    // Margins are switched on although no report mentions them: the exact list below also pins
    // down that they add no message.
    p.marginWidth = 0.1;
    const JobResult result = runJob(p);
    const QStringList expected{"Initialization",         "Processing image 1 of 2", "Processing image 2 of 2",
                               "Processing tile 1 of 1", "Writing image to disk",   "Process completed"};
    // Comparing the whole list fixes order and count, and it guarantees that the indices 0 and 4
    // used next exist and refer to the initialization and the writing.
    QCOMPARE(messages(result), expected);
    QCOMPARE(int(result.reports[0].getValue()), 100);
    QCOMPARE(int(result.reports[4].getValue()), 100);
    QCOMPARE(result.reports.last().getState(), Status::COMPLETED);
    QCOMPARE(result.finished, 1);
    QCOMPARE(result.saved, QStringList{p.output});

    // The print file: 8-bit RGB with the printer's resolution.
    const QImage print(p.output);
    // PNG stores whole pixels per metre: 100 / 0.0254 = 3937.008, kept as 3937.
    QCOMPARE(print.dotsPerMeterX(), 3937); // 100 ppi
    // Qt loads a PNG with an alpha channel or a palette into another format, so this check also
    // rules those out.
    QCOMPARE(print.format(), QImage::Format_RGB32);
}

void TestInterlacerWorker::cancelStopsBeforeWriting()
{
    JobParameters p;
    const QString picture = writeColumnPicture(m_dir.filePath("cancel.png"), 100, 25);
    p.pictures = {picture, picture, picture};
    p.output = m_dir.filePath("cancel-print.png");
    p.marginWidth = 0.1;
    // The interrupt comes from within the report for picture 2, so picture 3 must not be announced
    // any more.
    const JobResult result = runJob(p, "Processing image 2 of 3");
    const QStringList got = messages(result);
    // The cancelled job ends in two reports with the same text. mid() takes the last two, whatever
    // number of progress reports came before.
    QCOMPARE(got.mid(got.size() - 2), (QStringList{"Interrupted", "Interrupted"}));
    QCOMPARE(result.reports.last().getState(), Status::INTERRUPTED);
    QVERIFY(!got.contains("Processing image 3 of 3"));
    QVERIFY(!got.contains("Writing image to disk"));
    QVERIFY(!QFile::exists(p.output));
    // A cancelled job still signals its end once; what it must not signal is a saved image.
    QCOMPARE(result.finished, 1);
    QVERIFY(result.saved.isEmpty());
}

void TestInterlacerWorker::failuresEndTheJob_data()
{
    QTest::addColumn<QString>("failure");
    // Where the text holds %1, the test puts in the path of the bad picture, so the report has to
    // name the right file out of three.
    QTest::addColumn<QString>("message");
    QTest::newRow("a picture deleted after it was added") << "missing"
                                                          << "Error reading image \"%1\"";
    QTest::newRow("a truncated picture") << "truncated"
                                         << "Error reading image \"%1\"";
    QTest::newRow("an empty picture file") << "empty"
                                           << "Error reading image \"%1\"";
    QTest::newRow("no pictures") << "none"
                                 << "No images to interlace";
    QTest::newRow("the output cannot be written") << "output"
                                                  << "Error writing image to disk";
    // The limit applies to the height of the first picture, so 150000 rows exceed 144000 and the
    // job ends before it reads pixels.
    QTest::newRow("a first picture 150000 rows high") << "tall"
                                                      << "Image height cannot exceed 144000 pixels.";
    QTest::newRow("a FIFO among the pictures") << "fifo"
                                               << "Error reading image \"%1\"";
    QTest::newRow("a PNG whose chunk claims 2 GB") << "bomb"
                                                   << "Error reading image \"%1\"";
}

void TestInterlacerWorker::failuresEndTheJob()
{
    QFETCH(QString, failure);
    QFETCH(QString, message);
    JobParameters p;
    const QString good = writeColumnPicture(m_dir.filePath("good.png"), 100, 25);
    // For "missing" this path is simply never created. The "tall" and "bomb" rows replace it with
    // a file of another type.
    QString bad = m_dir.filePath(failure + ".jpg");
    p.output = m_dir.filePath(failure + "-print.png");
    if (failure == "truncated") {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(qRgb(10, 200, 30));
        QVERIFY(image.save(bad, "JPEG", 95));
        QFile file(bad);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Half of a valid JPEG keeps its beginning and loses the end of its pixel data, unlike the
        // empty file, where there is nothing to recognise at all.
        QVERIFY(file.resize(file.size() / 2));
    } else if (failure == "empty") {
        QFile file(bad);
        // Opening for writing creates the file with no content; it is closed at the end of the
        // block, before the job runs.
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (failure == "tall") {
        bad = writeBmpHeader(m_dir.filePath("tall.bmp"), 10, 150000);
    } else if (failure == "output") {
        p.output = m_dir.filePath("no such folder/print.png");
    } else if (failure == "fifo") {
        QVERIFY(!TestSupport::makeFifo(bad).isEmpty());
    } else if (failure == "bomb") {
        bad = TestSupport::writeChunkBombPng(m_dir.filePath("bomb.png"), 100, 25);
    }
    // A read that waits on the FIFO is let go after a while, and the test fails.
    FifoUnblocker fifoGuard(bad, 3000);
    // Taken after the test files were written, so that encoding them does not count as memory of
    // the job.
    const qint64 peakBefore = TestSupport::peakResidentKiB();
    // The tall picture must come first to meet the height check. The other bad pictures stand
    // between two good ones, so the failure arises in the middle of the job. For "none" the list
    // stays empty.
    if (failure == "tall")
        p.pictures = {bad, good};
    else if (failure == "output")
        p.pictures = {good, good};
    else if (failure != "none")
        p.pictures = {good, bad, good};

    const JobResult result = runJob(p);
    QCOMPARE(result.reports.last().getState(), Status::FAILED);
    QCOMPARE(result.reports.last().getMessage(), message.contains("%1") ? message.arg(bad) : message);
    QCOMPARE(result.finished, 1);
    QVERIFY(result.saved.isEmpty());
    QVERIFY(!QFile::exists(p.output));
    QVERIFY(!messages(result).contains("Process completed"));
    if (failure == "tall") // refused before any picture was read
        QVERIFY(!messages(result).contains("Processing image 1 of 2"));
    QVERIFY2(!fifoGuard.unblocked(), "the job waited on the FIFO");
    // The pictures and the print are tiny: what a chunk claims is never allocated.
    QVERIFY(TestSupport::peakResidentKiB() - peakBefore < 256 * 1024);
}

void TestInterlacerWorker::refusesValuesNoPrintCanBeMadeWith_data()
{
    // A NaN makes every ordered comparison false, so a check written as "value <= 0" lets it
    // through. That is why it has rows of its own beside the negative and infinite values.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<double>("lpi");
    QTest::addColumn<double>("hres");
    QTest::addColumn<double>("vres");
    QTest::addColumn<QString>("message");
    QTest::newRow("lens width 0") << inf << 100.0 << 100.0 << "Invalid optical pitch.";
    QTest::newRow("lens width infinite") << 0.0 << 100.0 << 100.0 << "Invalid optical pitch.";
    QTest::newRow("lens width nan") << nan << 100.0 << 100.0 << "Invalid optical pitch.";
    QTest::newRow("lens width negative") << -20.0 << 100.0 << 100.0 << "Invalid optical pitch.";
    // 1 / 1e-6 gives a lens a million inches wide: finite and positive, so a test for those two
    // properties alone would accept it.
    QTest::newRow("a lens wider than any print") << 1e-6 << 100.0 << 100.0 << "Invalid optical pitch.";
    QTest::newRow("horizontal resolution nan") << 20.0 << nan << 100.0 << "Invalid resolution.";
    QTest::newRow("horizontal resolution infinite") << 20.0 << inf << 100.0 << "Invalid resolution.";
    QTest::newRow("horizontal resolution 1e308") << 20.0 << 1e308 << 100.0 << "Invalid resolution.";
    QTest::newRow("horizontal resolution negative") << 20.0 << -100.0 << 100.0 << "Invalid resolution.";
    QTest::newRow("vertical resolution nan") << 20.0 << 100.0 << nan << "Invalid resolution.";
    QTest::newRow("vertical resolution infinite") << 20.0 << 100.0 << inf << "Invalid resolution.";
    QTest::newRow("vertical resolution 1e308") << 20.0 << 100.0 << 1e308 << "Invalid resolution.";
    QTest::newRow("vertical resolution negative") << 20.0 << 100.0 << -100.0 << "Invalid resolution.";
}

// The command checks the project first; the job still refuses what it cannot make a print of.
void TestInterlacerWorker::refusesValuesNoPrintCanBeMadeWith()
{
    QFETCH(double, lpi);
    QFETCH(double, hres);
    QFETCH(double, vres);
    JobParameters p;
    p.lpi = lpi;
    p.hres = hres;
    p.vres = vres;
    // With 1e308 pixels per inch, a print of 100 x 50 pixels still.
    p.width = hres > 1e300 ? 1e-306 : 1.0;
    p.height = vres > 1e300 ? 5e-307 : 0.5;
    p.pictures = {writeColumnPicture(m_dir.filePath("values.png"), 100, 25)};
    p.output = m_dir.filePath("values-print.png");
    const JobResult result = runJob(p);
    QCOMPARE(result.finished, 1);
    QCOMPARE(result.reports.last().getState(), Status::FAILED);
    // QTEST compares with the "message" column of the current row, which is why that column is not
    // fetched above.
    QTEST(result.reports.last().getMessage(), "message");
    QVERIFY(result.saved.isEmpty());
    QVERIFY(!QFile::exists(p.output));
    QVERIFY(!messages(result).contains("Process completed"));
}

void TestInterlacerWorker::chunkBombAsFirstPictureTakesNoMemory()
{
    JobParameters p;
    const QString bomb = TestSupport::writeChunkBombPng(m_dir.filePath("first-bomb.png"), 100, 25);
    // In failuresEndTheJob() the bomb follows a good picture. Here it leads, so the job meets it
    // before it has read any other picture.
    p.pictures = {bomb, writeColumnPicture(m_dir.filePath("second.png"), 100, 25)};
    p.output = m_dir.filePath("first-bomb-print.png");
    const qint64 peakBefore = TestSupport::peakResidentKiB();
    const JobResult result = runJob(p);
    QVERIFY(TestSupport::peakResidentKiB() - peakBefore < 256 * 1024);
    QCOMPARE(result.reports.last().getState(), Status::FAILED);
    QCOMPARE(result.reports.last().getMessage(), QString("Error reading image \"%1\"").arg(bomb));
    QVERIFY(!QFile::exists(p.output));
}

void TestInterlacerWorker::printKeepsItsLevels_data()
{
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("grey");
    QTest::addColumn<double>("lpi");
    QTest::addColumn<double>("hres");
    // Cast unchanged to TransitionCurve::Type; the rows named smooth pass 0.
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("weight");
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("bokeh");
    QTest::newRow("two white pictures blended stay 255") << 2 << 255 << 60.0 << 720.0 << 1 << 1.0 << 0 << false;
    QTest::newRow("uniform grey keeps its level") << 3 << 128 << 60.0 << 720.0 << 1 << 1.0 << 0 << false;
    QTest::newRow("smooth crossing of weight 0.5") << 5 << 255 << 60.0 << 720.0 << 0 << 0.5 << 0 << false;
    // 720 / 60 = 12 columns per lens for 24 pictures, so two pictures compete for a column. With a
    // weight of 0 there is no blending to cover a column that no picture claims, and such a column
    // would stay black.
    QTest::newRow("hard step at 60 lpi, 720 ppi, 24 pictures has no black columns")
        << 24 << 255 << 60.0 << 720.0 << 1 << 0.0 << 0 << false;
    QTest::newRow("smooth weight above 1 is held at 1") << 5 << 255 << 60.0 << 720.0 << 0 << 3.0 << 0 << false;
    QTest::newRow("weight that is not a number counts as 1")
        << 5 << 255 << 60.0 << 720.0 << 0 << std::numeric_limits<double>::quiet_NaN() << 0 << false;
    QTest::newRow("side count above half the pictures") << 6 << 255 << 60.0 << 720.0 << 1 << 1.0 << 2 << false;
    QTest::newRow("side count leaving no picture is lowered") << 4 << 255 << 60.0 << 720.0 << 1 << 1.0 << 3 << false;
    QTest::newRow("bokeh with 30 pictures and 12 columns per lens")
        << 30 << 200 << 60.0 << 720.0 << 1 << 1.0 << 0 << true;
    // 64 / 64 leaves one column per lens, so 256 pictures give a quotient of 256 / 1 = 256, one
    // more than the 255 that is kept.
    QTest::newRow("bokeh quotient of 256 keeps 255 sub-pixels") << 256 << 255 << 64.0 << 64.0 << 1 << 1.0 << 0 << true;
}

void TestInterlacerWorker::printKeepsItsLevels()
{
    QFETCH(int, pictures);
    QFETCH(int, grey);
    QFETCH(double, lpi);
    QFETCH(double, hres);
    QFETCH(int, type);
    QFETCH(double, weight);
    QFETCH(int, side);
    QFETCH(bool, bokeh);
    JobParameters p;
    const QString picture =
        TestSupport::writeUniformPicture(m_dir.filePath(QString("grey%1.png").arg(grey)), 4, 3, qRgb(grey, grey, grey));
    // One small file listed many times: up to 256 inputs cost a single written picture.
    p.pictures = QVector<QString>(pictures, picture);
    p.output = m_dir.filePath("levels.png");
    p.lpi = lpi;
    p.hres = hres;
    p.vres = hres;
    // At 720 ppi this is 144 columns, or 12 whole lenses of 12 columns. At 64 ppi it is 32 columns
    // with one lens each.
    p.width = hres == 720.0 ? 0.2 : 0.5;
    p.height = 0.01 * 3;
    p.type = TransitionCurve::Type(type);
    p.weight = weight;
    p.side = uint16_t(side);
    p.bokeh = bokeh;
    const JobResult result = runJob(p);
    QCOMPARE(result.reports.last().getState(), Status::COMPLETED);
    const QImage print(p.output);
    QVERIFY(!print.isNull());
    int wrong = 0;
    for (int y = 0; y < print.height(); ++y)
        for (int x = 0; x < print.width(); ++x)
            if (print.pixel(x, y) != qRgb(grey, grey, grey))
                ++wrong;
    QVERIFY2(wrong == 0, qPrintable(QString("%1 of %2 pixels differ, first row: %3")
                                        .arg(wrong)
                                        .arg(print.width() * print.height())
                                        .arg(qRed(print.pixel(0, 0)))));
}

void TestInterlacerWorker::parameterLogNamesTheSubPixelCount_data()
{
    QTest::addColumn<int>("pictures");
    QTest::addColumn<double>("lpi");
    QTest::addColumn<bool>("bokeh");
    QTest::addColumn<QString>("lines");
    // 720 / 60 = 12 columns per lens, and 30 pictures / 12 = 2.5, which is logged as 3.
    QTest::newRow("bokeh, 30 pictures, 12 columns per lens")
        << 30 << 60.0 << true << "\tmaxImagesPerLens: 12\n\tsubdivisions: 3\n";
    QTest::newRow("without bokeh always 1") << 30 << 60.0 << false << "\tmaxImagesPerLens: 12\n\tsubdivisions: 1\n";
    // At 720 lpi and 720 ppi a lens is one column wide, so the quotient is 256 / 1 and the upper
    // bound of 255 applies.
    QTest::newRow("a quotient of 256 is held at 255")
        << 256 << 720.0 << true << "\tmaxImagesPerLens: 1\n\tsubdivisions: 255\n";
}

void TestInterlacerWorker::parameterLogNamesTheSubPixelCount()
{
    QFETCH(int, pictures);
    QFETCH(double, lpi);
    QFETCH(bool, bokeh);
    QFETCH(QString, lines);
    JobParameters p;
    const QString picture = TestSupport::writeUniformPicture(m_dir.filePath("log.png"), 3, 2, qRgb(9, 9, 9));
    p.pictures = QVector<QString>(pictures, picture);
    p.output = m_dir.filePath("log-print.png");
    p.lpi = lpi;
    p.hres = p.vres = 720;
    p.width = 0.05;
    p.height = 0.01;
    p.bokeh = bokeh;
    QStringList log;
    // The pointer is set before the handler goes in and cleared after it comes out, so a message
    // arriving in between is not lost. Both are undone ahead of the first check: a failed check
    // would otherwise leave the pointer aimed at a destroyed list.
    capturedLog = &log;
    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    const JobResult result = runJob(p);
    qInstallMessageHandler(previous);
    capturedLog = nullptr;
    QCOMPARE(result.reports.last().getState(), Status::COMPLETED);
    const QStringList parameters = log.filter("Interlacing image with parameters\n");
    // Exactly one parameter block per job; first() below needs this check to have passed.
    QCOMPARE(parameters.size(), 1);
    QVERIFY2(parameters.first().contains(lines), qPrintable(parameters.first()));
    QVERIFY(parameters.first().contains(QString("\tinputImages: %1\n").arg(pictures)));
}

void TestInterlacerWorker::runsOnItsOwnThread()
{
    const QString picture = writeColumnPicture(m_dir.filePath("thread.png"), 100, 25);
    const QString output = m_dir.filePath("thread-print.png");
    // Created without a parent, because moveToThread() refuses an object that has one. It is
    // deleted through finished, not by the test.
    auto* worker = new InterlacerWorker({picture, picture}, output, 1.0 / 20, 100, 100, 1, 0.5, true, LayoutOption::FIT,
                                        0.1, 0.1, 1, TransitionCurve::SMOOTH, false, 0);
    auto controller = std::make_shared<StatusController>();
    worker->setStatusController(controller);
    QList<Status> reports;
    connect(
        controller.get(), &StatusController::status, this, [&reports](Status s) { reports.append(s); },
        Qt::QueuedConnection);
    auto* thread = new QThread;
    worker->moveToThread(thread);
    connect(thread, &QThread::started, worker, &InterlacerWorker::onStarted);
    // The QThread object belongs to the test's thread, so this quit() is queued there and needs
    // that thread's event loop. A bare thread->wait() in place of the spy's wait would block the
    // delivery and never return.
    connect(worker, &InterlacerWorker::finished, thread, &QThread::quit);
    // The worker lives on the new thread, which carries out the deferred deletion itself.
    connect(worker, &InterlacerWorker::finished, worker, &QObject::deleteLater);
    // Both spies must exist before start(), or a quick job could emit before they listen.
    QSignalSpy saved(worker, &InterlacerWorker::imageSaved);
    QSignalSpy done(thread, &QThread::finished);
    thread->start();
    QVERIFY(done.wait(20000));
    // The thread may have ended while its last reports still wait in the queue; QTRY_VERIFY keeps
    // processing events until they arrive.
    QTRY_VERIFY(!reports.isEmpty() && reports.last().getState() == Status::COMPLETED);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(QImage(output).size(), QSize(100, 50));
    // finished is emitted shortly before the thread really ends, and deleting a QThread that still
    // runs aborts the program.
    thread->wait();
    delete thread;
}

void TestInterlacerWorker::cancelInAnyPhaseLeavesNoFile_data()
{
    QTest::addColumn<QString>("cancelAfter");
    QTest::newRow("at the start, before the canvas") << "Initialization";
    QTest::newRow("while the pictures are summed") << "Processing image 2 of 3";
    QTest::newRow("before the stretch") << "Scaling image";
    QTest::newRow("while the file is written") << "Writing image to disk";
}

void TestInterlacerWorker::cancelInAnyPhaseLeavesNoFile()
{
    QFETCH(QString, cancelAfter);
    JobParameters p;
    const QString picture = writeColumnPicture(m_dir.filePath("cancel-phase.png"), 100, 25);
    p.pictures = {picture, picture, picture};
    p.output = m_dir.filePath("cancel-phase-print.png");
    // Without stretching from 25 to 50 rows "Scaling image" is never reported, and the row that
    // cancels there would not cancel at all.
    p.stretch = true;
    const JobResult result = runJob(p, cancelAfter);
    const QStringList got = messages(result);
    // Proves that the phase was reached and the interrupt sent.
    QVERIFY(got.contains(cancelAfter));
    QCOMPARE(got.last(), QString("Interrupted"));
    QCOMPARE(result.reports.last().getState(), Status::INTERRUPTED);
    QVERIFY(!got.contains("Process completed"));
    if (cancelAfter == "Initialization") // no picture was read
        QVERIFY(!got.contains("Processing image 1 of 3"));
    QVERIFY(!QFile::exists(p.output));
    // The wildcard also finds a partly written file whose name starts like the print's but ends
    // differently, which the check on the exact path would miss.
    QCOMPARE(QDir(m_dir.path()).entryList({"cancel-phase-print*"}), QStringList());
    QCOMPARE(result.finished, 1);
    QVERIFY(result.saved.isEmpty());
}

void TestInterlacerWorker::libraryFailureOnAPoolThreadFailsTheJob()
{
    // With almost no memory for pixels the library's pixel cache throws from inside the pool's tasks.
    const auto memory = MagickLib::GetMagickResourceLimit(MagickLib::MemoryResource);
    const auto map = MagickLib::GetMagickResourceLimit(MagickLib::MapResource);
    JobParameters p;
    // 600 x 500 makes 300,000 pixels. At four bytes each that is 1.2 million bytes, above the 1 <<
    // 20 = 1,048,576 set as limit below.
    const QString picture = writeColumnPicture(m_dir.filePath("limits.png"), 600, 500);
    p.pictures = {picture, picture, picture};
    p.hres = p.vres = 720;
    p.output = m_dir.filePath("limits-print.png");
    p.stretch = true;
    MagickLib::SetMagickResourceLimit(MagickLib::MemoryResource, 1 << 20);
    MagickLib::SetMagickResourceLimit(MagickLib::MapResource, 1 << 20);
    const JobResult result = runJob(p);
    // The limits hold for the whole process, so they go back before the first check; a failure
    // there would otherwise starve the tests that follow.
    MagickLib::SetMagickResourceLimit(MagickLib::MemoryResource, memory);
    MagickLib::SetMagickResourceLimit(MagickLib::MapResource, map);

    QCOMPARE(result.reports.last().getState(), Status::FAILED);
    // Only the prefix is compared, as the rest of the message is not fixed by this test.
    QVERIFY2(result.reports.last().getMessage().startsWith("Interlacing failed: "),
             qPrintable(result.reports.last().getMessage()));
    QVERIFY(!messages(result).contains("Process completed"));
    QVERIFY(!QFile::exists(p.output));
    QCOMPARE(result.finished, 1);
    QVERIFY(result.saved.isEmpty());

    // The limits back, the same job succeeds.
    QCOMPARE(runJob(p).reports.last().getState(), Status::COMPLETED);
    QVERIFY(QFile::exists(p.output));
}

// The Q_OBJECT class is declared in this .cpp, so the moc output is included at the very end,
// where the class is complete. Without it the meta-object would be undefined when linking.
ONDRIX_TEST_MAIN(TestInterlacerWorker)
#include "tst_interlacerworker.moc"
