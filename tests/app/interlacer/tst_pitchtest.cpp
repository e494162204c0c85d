/*
 * Runs the pitch test job end to end and checks the PNG it writes, the status reports it makes and
 * the parameters it logs. Most tests hand a PitchTestWorker to a Job, which runs it on the calling
 * thread and records reports through direct connections, so a test can read them once run returns,
 * or cancel from inside one. The image tests then load the saved file and compare its pixels with
 * positions and labels worked out here. One test drives the generator on a bare canvas, and
 * another gives the worker its own thread.
 */
#include "TestSupport.h"

#include <limits>

#include "interlacer/Canvas.h"
#include "interlacer/OpticalPitchTest.h"
#include "interlacer/PitchTestWorker.h"

#include "StatusController.h"

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>

// Needed for the column of this type in parameterLog_data; the macro has to stay at global scope.
Q_DECLARE_METATYPE(ColorImageProvider::Type)

namespace {
// A plain copy of the fields of one Status, so a test can inspect reports after the job has ended.
// Job::run fills it by position, so the order of the members matters.
struct Report
{
    QString message;
    QString description;
    int value;
    Status::State state;
    bool interruptable;
};

// Runs one job on the caller's thread; reports are collected as they are made.
struct Job
{
    QVector<Report> reports;
    // A count and not a flag, so that a signal sent twice is told apart from one sent once.
    int finished = 0;
    std::shared_ptr<StatusController> controller = std::make_shared<StatusController>();
    // Message on which the job is cancelled from inside its own report.
    QString cancelAt;

    // Call it once per Job: each call adds another pair of connections, so a second run would
    // record its reports twice. The lambdas hold a pointer to this Job, which must therefore stay
    // in place while the worker reports.
    void run(PitchTestWorker& worker)
    {
        worker.setStatusController(controller);
        QObject::connect(
            controller.get(), &StatusController::status, controller.get(),
            [this](const Status& status) {
                reports << Report{status.getMessage(), status.getDescription(), status.getValue(), status.getState(),
                                  status.isInterruptable()};
                // The report is already stored here, so the triggering message stands ahead of
                // whatever the interrupt causes. Because the connection is direct, the interrupt
                // is in force before the worker carries on from its own report.
                if (!cancelAt.isEmpty() && status.getMessage() == cancelAt)
                    controller->interrupt();
            },
            Qt::DirectConnection);
        QObject::connect(
            &worker, &PitchTestWorker::finished, controller.get(), [this] { ++finished; }, Qt::DirectConnection);
        // Called directly, without a thread's started signal, so the whole job has run when this
        // returns.
        worker.onStarted();
    }

    QStringList messages() const
    {
        QStringList list;
        for (const Report& report : reports)
            list << report.message;
        return list;
    }
};

// A Qt message handler is a plain function pointer and cannot capture anything, so its output has
// to go to a global. It keeps growing until a test clears it.
QStringList g_log;
void collectLog(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Other message types are dropped, so a warning during the job does not change the number of
    // entries.
    if (type == QtInfoMsg)
        g_log << message;
}

// Exact equality is possible because PNG is lossless.
bool isGrey(QRgb pixel)
{
    return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
}

// The spread between channels must exceed 60 of 255. A pixel with a spread of 1 to 60 is neither
// grey nor colourful, so a faint tint fails both kinds of check.
bool isColourful(QRgb pixel)
{
    const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    return high - low > 60;
}

// Judged by the strongest channel: pure red (255, 0, 0) is not dark, so bright stripes are not
// mistaken for the black label.
bool isDark(QRgb pixel)
{
    return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 128;
}

// Pixels of the label as the image layer draws it on white, for comparison with a strip.
QVector<bool> labelMask(const QString& label, uint32_t width, uint32_t height, uint32_t fontSize)
{
    Canvas reference(width, height, 720.0, 720.0);
    reference.setColor(Window<unsigned int>(0, 0, width, height), Color(1, 1, 1));
    // annotate takes no colour argument, so black is set beforehand through a one-pixel window.
    // Pixel (0, 0) is then put back to white, or it would count as ink in the mask.
    reference.setColor(Window<unsigned int>(0, 0, 1, 1), Color(0, 0, 0));
    reference.setColor(0, 0, Color(1, 1, 1));
    reference.setFontSize(fontSize);
    reference.annotate(label, 0, 0, width, height);
    // Stored row by row, the layout mismatch expects. The 0.5 limit on the strongest channel
    // corresponds to the 128 of 255 in isDark.
    QVector<bool> mask(int(width * height));
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            mask[int(y * width + x)] = std::max({reference.getColor(x, y).red, reference.getColor(x, y).green,
                                                 reference.getColor(x, y).blue}) < 0.5;
    return mask;
}

int mismatch(const QImage& print, int left, int top, const QVector<bool>& mask, int width, int height)
{
    // Counts errors both ways: ink missing from the print and dark pixels where the label has
    // none.
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            differing += isDark(print.pixel(left + x, top + y)) != mask[y * width + x];
    return differing;
}
} // namespace

// Qt Test calls init before each test function and each table row. The folder is shared by them,
// so a test that checks that no file was written needs a name that no other test saves to.
class PitchTestTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void geometry_data();
    void geometry();
    void labels_data();
    void labels();
    void blackAndWhiteStripsAreGrey();
    void reports();
    void parameterLog_data();
    void parameterLog();
    void cancelDuringAStrip();
    void cancelBeforeStart();
    void cancelKeepsFinishedStrips();
    void failedSaveIsAFailure();
    void refusesValuesNoPrintCanBeMadeWith_data();
    void refusesValuesNoPrintCanBeMadeWith();
    void runsOnItsOwnThread();

private:
    QTemporaryDir m_dir;
};

void PitchTestTest::init()
{
    QVERIFY(m_dir.isValid());
}

// Ten strips of height h and eleven gaps of h / 4 fill the print: 12.75 h = 3600 gives h = 282.35.
// The side margin is also h / 4 = 70.59, so the left edge rounds to 71 and the width is 400 −
// 141.18 = 258.82, rounded to 259. Tops start at 70.59 and step by 1.25 h = 352.94, giving 70.59,
// 423.53, 776.47 and so on, each rounded on its own; steps of 352 and 353 therefore both occur.
void PitchTestTest::geometry_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("stripHeight");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("stripWidth");
    QTest::addColumn<QVector<int>>("tops");

    // h = 4 × 3600 / 51 = 282.35: the rows of the 7200 × 3600 print; its strip is 7059 columns wide.
    QTest::newRow("3600 rows") << 400 << 3600 << 282 << 71 << 259
                               << QVector<int>{71, 424, 776, 1129, 1482, 1835, 2188, 2541, 2894, 3247};
}

// Strips lie where they should on the frame; the PNG is 8-bit RGB with 720 PPI recorded.
void PitchTestTest::geometry()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, stripHeight);
    QFETCH(int, left);
    QFETCH(int, stripWidth);
    QFETCH(QVector<int>, tops);

    const QString file = m_dir.filePath(QString("geometry-%1.png").arg(height));
    // The worker takes its size in inches, so the pixel counts are divided by the resolution.
    PitchTestWorker worker(file, ColorImageProvider::COLOR, 1.0 / 60.0, 1.0 / 62.0, 720.0, 720.0, width / 720.0,
                           height / 720.0);
    Job job;
    job.run(worker);
    QCOMPARE(job.reports.last().state, Status::COMPLETED);

    QFile png(file);
    QVERIFY(png.open(QIODevice::ReadOnly));
    // 33 bytes are the 8-byte signature and the whole IHDR chunk. Its width and height occupy
    // bytes 16 to 23, which puts bit depth at 24 and colour type at 25. They are read raw because
    // the pixel values of a loaded QImage do not show how the file stored them.
    const QByteArray header = png.read(33);
    QCOMPARE(header.mid(1, 3), QByteArray("PNG"));
    QCOMPARE(int(header[24]), 8); // bit depth
    QCOMPARE(int(header[25]), 2); // colour type RGB

    QImage print(file);
    QVERIFY(!print.isNull());
    QCOMPARE(print.width(), width);
    QCOMPARE(print.height(), height);
    // PNG records whole pixels per metre: 720 / 0.0254 = 28346.46.
    QCOMPARE(print.dotsPerMeterX(), 28346);
    QCOMPARE(print.dotsPerMeterY(), 28346);

    // Sample a few rows and columns away from the centred label.
    const int x = left + 3;
    // The last column inside the strip: 71 + 259 − 1 = 329, so column 330 must already be frame.
    const int right = left + stripWidth - 1;
    // Each edge is sampled on both sides, so a strip shifted or resized by a single pixel fails.
    for (int s = 0; s < 10; ++s) {
        const int top = tops[s];
        const int bottom = top + stripHeight - 1;
        const QString where = QString("strip %1").arg(s);
        QVERIFY2(isGrey(print.pixel(x, top - 1)), qPrintable(where + " above"));
        QVERIFY2(isColourful(print.pixel(x, top)), qPrintable(where + " top row"));
        QVERIFY2(isColourful(print.pixel(x, bottom)), qPrintable(where + " bottom row"));
        QVERIFY2(isGrey(print.pixel(x, bottom + 1)), qPrintable(where + " below"));
        QVERIFY2(isGrey(print.pixel(left - 1, top + 2)), qPrintable(where + " left of it"));
        QVERIFY2(isColourful(print.pixel(left, top + 2)), qPrintable(where + " first column"));
        QVERIFY2(isColourful(print.pixel(right, top + 2)), qPrintable(where + " last column"));
        QVERIFY2(isGrey(print.pixel(right + 1, top + 2)), qPrintable(where + " right of it"));
    }
    // The frame's soft bars run from black to white across the whole print.
    int darkest = 255;
    int brightest = 0;
    // Row 0 lies above the first strip, so only the frame's bars are seen. The limits stop short
    // of 0 and 255 because a soft bar need not reach its extremes exactly at a pixel.
    for (int column = 0; column < width; ++column) {
        darkest = std::min(darkest, qGray(print.pixel(column, 0)));
        brightest = std::max(brightest, qGray(print.pixel(column, 0)));
    }
    QVERIFY(darkest < 40);
    QVERIFY(brightest > 215);
}

void PitchTestTest::labels_data()
{
    QTest::addColumn<double>("startLpi");
    QTest::addColumn<double>("endLpi");
    QTest::addColumn<QStringList>("labels");

    // The pitch changes by equal steps in inches, not in LPI. The second strip is 1/60 − (1/60 −
    // 1/62) / 9 ≈ 0.016607 in, which is 60.216 LPI; equal LPI steps would give 60.222.
    const QStringList rising{"60.000", "60.216", "60.433", "60.652", "60.873",
                             "61.095", "61.319", "61.544", "61.771", "62.000"};
    QStringList falling = rising;
    std::reverse(falling.begin(), falling.end());
    QTest::newRow("60 to 62 LPI, even steps in inches") << 60.0 << 62.0 << rising;
    QTest::newRow("62 to 60 LPI falls, nothing reordered") << 62.0 << 60.0 << falling;
    QTest::newRow("equal pitches label every strip alike")
        << 75.5 << 75.5 << QStringList(QVector<QString>(10, "75.500").toList());
}

// Each strip carries its pitch, drawn in black and centred: its dark pixels match the label drawn alone.
void PitchTestTest::labels()
{
    QFETCH(double, startLpi);
    QFETCH(double, endLpi);
    QFETCH(QStringList, labels);

    const QString file = m_dir.filePath("labels.png");
    PitchTestWorker worker(file, ColorImageProvider::COLOR, 1.0 / startLpi, 1.0 / endLpi, 720.0, 720.0, 330 / 720.0,
                           765 / 720.0);
    Job job;
    job.run(worker);
    QCOMPARE(job.reports.last().state, Status::COMPLETED);
    const QImage print(file);
    QVERIFY(!print.isNull());

    // With 765 rows h = 4 × 765 / 51 = 60, so the margin is 15, the step is 75 and the width is
    // 330 − 2 × 15 = 300. These are whole numbers, so mask and strip line up without rounding.
    const int left = 15, width = 300, height = 60;
    for (int s = 0; s < 10; ++s) {
        const int top = 15 + 75 * s;
        const QVector<bool> right = labelMask(labels[s], width, height, 20);
        const int inked = int(std::count(right.begin(), right.end(), true));
        // Makes sure that the reference really holds text before anything is measured against it.
        QVERIFY(inked > 100);
        // Fewer than a tenth of the inked pixels may differ: with 500 inked, at most 49. This
        // works only while the stripes themselves keep a channel at 128 or more.
        const int offRight = mismatch(print, left, top, right, width, height);
        QVERIFY2(offRight * 10 < inked,
                 qPrintable(QString("strip %1: %2 of %3 differ").arg(s).arg(offRight).arg(inked)));
        // A label with other digits must fit clearly worse: if the right one is off by 10 pixels,
        // this one must be off by more than 50. Without this, a match could come from text of
        // similar shape.
        const QVector<bool> wrong = labelMask("88.888", width, height, 20);
        QVERIFY(mismatch(print, left, top, wrong, width, height) > 3 * offRight + 20);
    }
}

void PitchTestTest::blackAndWhiteStripsAreGrey()
{
    const QString file = m_dir.filePath("bw.png");
    PitchTestWorker worker(file, ColorImageProvider::BLACK_AND_WHITE, 1.0 / 60.0, 1.0 / 62.0, 720.0, 720.0, 330 / 720.0,
                           765 / 720.0);
    Job job;
    job.run(worker);
    const QImage print(file);
    QVERIFY(!print.isNull());
    int darkest = 255, brightest = 0;
    // Samples rows 15 to 71 of the first strip over its full width, label included; the layout is
    // the one used in labels.
    for (int y = 15; y < 75; y += 7) {
        for (int x = 15; x < 315; ++x) {
            QVERIFY(isGrey(print.pixel(x, y)));
            darkest = std::min(darkest, qGray(print.pixel(x, y)));
            brightest = std::max(brightest, qGray(print.pixel(x, y)));
        }
    }
    // A flat grey strip would pass isGrey, so the stripes must also show contrast.
    QVERIFY(darkest < 60);
    QVERIFY(brightest > 195);
}

void PitchTestTest::reports()
{
    // 51 rows give h = 4, margin 1 and step 5: a small print that still has whole-pixel strips.
    PitchTestWorker worker(m_dir.filePath("reports.png"), ColorImageProvider::COLOR, 1.0 / 60.0, 1.0 / 62.0, 720.0,
                           720.0, 102 / 720.0, 51 / 720.0);
    Job job;
    job.run(worker);
    QCOMPARE(job.finished, 1);

    QStringList expected{"Initialization", "Generating vertical alignment bars"};
    for (int s = 1; s <= 10; ++s)
        expected << QString("Generating strip %1 of 10").arg(s);
    expected << "Writing image to disk"
             << "Process completed";
    // Checked first because the indexes below rely on these 14 entries; a failed QCOMPARE leaves
    // the function before they are used.
    QCOMPARE(job.messages(), expected);

    QVector<int> values;
    for (const Report& report : job.reports)
        values << report.value;
    // Strip n of 10 reports n × 10, and completion reports 0. The extra parentheses stop the macro
    // from splitting the list at its commas.
    QCOMPARE(values, (QVector<int>{100, 100, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100, 0}));

    QCOMPARE(job.reports[0].state, Status::IDLE);
    // Entries 1 to 11 are the alignment bars and the ten strips. These must be interruptable; the
    // write to disk that follows is reported as IDLE.
    for (int i = 1; i < 12; ++i) {
        QCOMPARE(job.reports[i].state, Status::RUNNING);
        QCOMPARE(job.reports[i].description, QString("Pitch Test"));
        QVERIFY(job.reports[i].interruptable);
    }
    QCOMPARE(job.reports[12].state, Status::IDLE);
    QCOMPARE(job.reports[13].state, Status::COMPLETED);
    QVERIFY(QFile::exists(m_dir.filePath("reports.png")));
}

void PitchTestTest::parameterLog_data()
{
    QTest::addColumn<ColorImageProvider::Type>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("colour") << ColorImageProvider::COLOR << "color";
    QTest::newRow("black and white") << ColorImageProvider::BLACK_AND_WHITE << "black & white";
}

void PitchTestTest::parameterLog()
{
    QFETCH(ColorImageProvider::Type, type);
    QFETCH(QString, name);
    // A marker inside the path must not take a later value.
    const QString file = m_dir.filePath("log%1.png");
    // 10.2 in × 10 PPI = 102 columns and 2.55 in × 20 PPI = 51 rows. The two resolutions differ,
    // so swapped axes would show in the log.
    PitchTestWorker worker(file, type, 0.5, 0.25, 10.0, 20.0, 10.2, 2.55);
    g_log.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectLog);
    Job job;
    job.run(worker);
    // Restored before the first check, since a failing check returns at once and would leave the
    // collector installed for later tests.
    qInstallMessageHandler(previous);

    QCOMPARE(g_log.size(), 1);
    // Both values go into one arg call, which leaves a %1 inside the path alone. Chained calls
    // would replace it with the type name.
    QCOMPARE(g_log[0], QString("Creating Pitch Test with parameters\n"
                               "\toutputFile: %1\n"
                               "\ttype: %2\n"
                               "\tpitchStart: 0.5 in,\n"
                               "\tpitchEnd: 0.25 in,\n"
                               "\thorizontalResolution: 10 PPI,\n"
                               "\tverticalResolution: 20 PPI,\n"
                               "\twidth: 102 pixels,\n"
                               "\theight: 51 pixels\n")
                           .arg(file, name));
}

// Cancelled while strip 4 is drawn: that strip is finished, the next is not started, nothing is written.
void PitchTestTest::cancelDuringAStrip()
{
    const QString file = m_dir.filePath("cancelled.png");
    PitchTestWorker worker(file, ColorImageProvider::COLOR, 1.0 / 60.0, 1.0 / 62.0, 720.0, 720.0, 102 / 720.0,
                           51 / 720.0);
    Job job;
    job.cancelAt = "Generating strip 4 of 10";
    job.run(worker);

    const QStringList messages = job.messages();
    QVERIFY(messages.contains("Generating strip 4 of 10"));
    QVERIFY(!messages.contains("Generating strip 5 of 10"));
    QVERIFY(!messages.contains("Writing image to disk"));
    // Only the ending is compared; the reports of the strips already started come before it.
    QCOMPARE(messages.mid(messages.size() - 2), (QStringList{"Interrupted", "Interrupted"}));
    QCOMPARE(job.reports.last().state, Status::INTERRUPTED);
    QCOMPARE(job.reports[job.reports.size() - 2].state, Status::INTERRUPTED);
    QCOMPARE(job.finished, 1);
    QVERIFY(!QFile::exists(file));
}

// The generator alone, cancelled while strip 4 is drawn: strips 1 to 4 are on the canvas, 5 is not.
void PitchTestTest::cancelKeepsFinishedStrips()
{
    // 102 × 51 pixels: h = 4, strips 4 rows high from column 1, tops at 1, 6, 11, 16, 21, ...
    Canvas canvas(102, 51, 720.0, 720.0);
    OpticalPitchTest generator(1.0 / 60.0, 1.0 / 62.0, ColorImageProvider::COLOR);
    auto controller = std::make_shared<StatusController>();
    QStringList messages;
    // Job needs a worker, so its direct connection is repeated here for the bare generator. The
    // controller is captured by reference, so the connection does not keep it alive.
    connect(
        controller.get(), &StatusController::status, controller.get(),
        [&](const Status& status) {
            messages << status.getMessage();
            if (status.getMessage() == "Generating strip 4 of 10")
                controller->interrupt();
        },
        Qt::DirectConnection);
    generator.setStatusController(controller);
    // Returns normally after the interrupt, which leaves the partly drawn canvas available for the
    // checks.
    generator.generate(canvas);

    QCOMPARE(messages.last(), QString("Interrupted"));
    QVERIFY(!messages.contains("Generating strip 5 of 10"));
    // Canvas channels run from 0 to 1, so 0.25 is about 64 of 255, close to the limit in
    // isColourful.
    const auto colourful = [&](uint32_t x, uint32_t y) {
        const Color c = canvas.getColor(x, y);
        return std::max({c.red, c.green, c.blue}) - std::min({c.red, c.green, c.blue}) > 0.25;
    };
    for (uint32_t top : {1u, 6u, 11u, 16u})
        QVERIFY2(colourful(5, top + 1), qPrintable(QString("strip at %1").arg(top)));
    // Row 22 lies in strip 5 (rows 21 to 24) and row 47 in strip 10 (rows 46 to 49); both must
    // still show the frame.
    QVERIFY(!colourful(5, 22));
    QVERIFY(!colourful(5, 47));
}

void PitchTestTest::cancelBeforeStart()
{
    const QString file = m_dir.filePath("never.png");
    PitchTestWorker worker(file, ColorImageProvider::COLOR, 1.0 / 60.0, 1.0 / 62.0, 720.0, 720.0, 102 / 720.0,
                           51 / 720.0);
    Job job;
    // This happens before run connects, so the call itself leaves no report, and both
    // "Interrupted" entries come from the job. The request has to survive until the job looks at
    // it after "Initialization".
    job.controller->interrupt();
    job.run(worker);
    QCOMPARE(job.messages(), (QStringList{"Initialization", "Interrupted", "Interrupted"}));
    QCOMPARE(job.finished, 1);
    QVERIFY(!QFile::exists(file));
}

// A save that fails is reported as a failure, never as "Process completed".
void PitchTestTest::failedSaveIsAFailure()
{
    // The folder is never created, so the drawing succeeds and only the save fails.
    const QString file = m_dir.filePath("missing-folder/pitch.png");
    PitchTestWorker worker(file, ColorImageProvider::COLOR, 1.0 / 60.0, 1.0 / 62.0, 720.0, 720.0, 102 / 720.0,
                           51 / 720.0);
    Job job;
    job.run(worker);
    const QStringList messages = job.messages();
    QVERIFY(!messages.contains("Process completed"));
    QCOMPARE(messages.mid(messages.size() - 2), (QStringList{"Writing image to disk", "Error writing image to disk"}));
    QCOMPARE(job.reports.last().state, Status::FAILED);
    for (const Report& report : job.reports)
        QVERIFY(report.state != Status::COMPLETED);
    // finished must also come after a failure, because runsOnItsOwnThread ends its thread and
    // frees its worker on that signal.
    QCOMPARE(job.finished, 1);
    QVERIFY(!QFile::exists(file));
}

// NaN compares false with everything, so a check such as pitch <= 0 lets it through, and infinity
// passes it too. That is why both have rows besides zero and negative values.
void PitchTestTest::refusesValuesNoPrintCanBeMadeWith_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("hres");
    QTest::addColumn<double>("vres");
    QTest::addColumn<QString>("message");
    // A row has one bad value, or two that lead to the same complaint, so the message shows which
    // check refused it.
    const double good = 1.0 / 60.0;
    QTest::newRow("start pitch 0") << 0.0 << good << 720.0 << 720.0 << "Invalid optical pitch.";
    QTest::newRow("end pitch 0") << good << 0.0 << 720.0 << 720.0 << "Invalid optical pitch.";
    QTest::newRow("start pitch nan") << nan << good << 720.0 << 720.0 << "Invalid optical pitch.";
    QTest::newRow("end pitch infinite") << good << inf << 720.0 << 720.0 << "Invalid optical pitch.";
    QTest::newRow("start pitch negative") << -good << good << 720.0 << 720.0 << "Invalid optical pitch.";
    QTest::newRow("horizontal resolution nan") << good << good << nan << 720.0 << "Invalid resolution.";
    QTest::newRow("horizontal resolution infinite") << good << good << inf << 720.0 << "Invalid resolution.";
    // 1e308 is finite, so a check for NaN and infinity alone would accept it.
    QTest::newRow("horizontal resolution 1e308") << good << good << 1e308 << 720.0 << "Invalid resolution.";
    QTest::newRow("vertical resolution negative") << good << good << 720.0 << -720.0 << "Invalid resolution.";
    QTest::newRow("vertical resolution 1e308") << good << good << 720.0 << 1e308 << "Invalid resolution.";
}

// The command's form checks first; the job still refuses what it cannot make a print of, and writes nothing.
void PitchTestTest::refusesValuesNoPrintCanBeMadeWith()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, hres);
    QFETCH(double, vres);
    const QString file = m_dir.filePath("refused.png");
    // Sizes in inches that stay a few pixels even at 1e308 pixels per inch.
    const double width = hres > 1e300 ? 1e-306 : 102 / 720.0;
    const double height = vres > 1e300 ? 5e-307 : 51 / 720.0;
    PitchTestWorker worker(file, ColorImageProvider::COLOR, start, end, hres, vres, width, height);
    Job job;
    job.run(worker);
    QCOMPARE(job.finished, 1);
    QCOMPARE(job.reports.last().state, Status::FAILED);
    // QTEST compares with the named table column directly, so message needs no QFETCH.
    QTEST(job.reports.last().message, "message");
    QVERIFY(!job.messages().contains("Process completed"));
    QVERIFY(!QFile::exists(file));
}

// As the pitch-test command runs it: moved to a thread, reports queued to this one.
void PitchTestTest::runsOnItsOwnThread()
{
    const QString file = m_dir.filePath("threaded.png");
    auto controller = std::make_shared<StatusController>();
    QSignalSpy reports(controller.get(), &StatusController::status);
    // Created without a parent, because moveToThread refuses an object that has one. It is freed
    // through deleteLater below.
    auto* worker = new PitchTestWorker(file, ColorImageProvider::COLOR, 1.0 / 60.0, 1.0 / 62.0, 720.0, 720.0,
                                       102 / 720.0, 51 / 720.0);
    // Done before the thread starts, so onStarted finds the controller in place. The controller
    // itself is not moved.
    worker->setStatusController(controller);
    auto* thread = new QThread;
    worker->moveToThread(thread);
    connect(thread, &QThread::started, worker, &PitchTestWorker::onStarted);
    connect(worker, &PitchTestWorker::finished, thread, &QThread::quit);
    // quit does not prevent this: a QThread handles pending deferred deletes of its objects as it
    // ends.
    connect(worker, &PitchTestWorker::finished, worker, &QObject::deleteLater);
    // Attached before start, so the end of the thread cannot go unrecorded.
    QSignalSpy threadFinished(thread, &QThread::finished);
    thread->start();
    QVERIFY(threadFinished.wait(30000));
    // finished is emitted shortly before the thread has really ended, and deleting a QThread that
    // still runs aborts the program.
    thread->wait();
    delete thread;

    QVERIFY(!reports.isEmpty());
    QCOMPARE(reports.last().at(0).value<Status>().getState(), Status::COMPLETED);
    // The same 14 reports as in the direct run checked by reports().
    QCOMPARE(reports.size(), 14);
    QVERIFY(!QImage(file).isNull());
}

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it.
ONDRIX_TEST_MAIN(PitchTestTest)
#include "tst_pitchtest.moc"
