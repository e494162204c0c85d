/*
 * Holds three parts of ViewsJob to tables of expected results: the names it gives the view files,
 * the positions of the views relative to the pair, and the check of a whole job. The first two are
 * static calls compared directly with a row's values. For the third, initTestCase() first writes
 * small pictures, bare headers and folders into one temporary folder. check_data() then names
 * those files in its rows, and check() turns a row into a ViewsJob and compares the problem and
 * message it reports.
 */
#include "TestSupport.h"

#include "views/ViewsJob.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>
#include <tuple>

// Qt Test calls initTestCase() before the other slots and pairs each test with the slot of the
// same name ending in _data. A column's name and type must match the QFETCH in the test, or the
// row fails at run time and not when compiling.
class TestViewsJob : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void numberedPaths_data();
    void numberedPaths();
    void pairPosition_data();
    void pairPosition();
    void check_data();
    void check();

private:
    // Only joins a name to the folder's path and creates nothing, so names such as "missing.png"
    // or "none/v_1.png" stay paths to files that do not exist.
    QString file(const QString& name) const { return m_dir.filePath(name); }

    // Lives as long as the test object, so the pictures written once serve all rows; the folder
    // and its contents are removed with it.
    QTemporaryDir m_dir;
};

void TestViewsJob::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The two pictures of a valid pair must have one size. The check is about sizes and
    // readability, so flat colours are enough.
    QVERIFY(!TestSupport::writeUniformPicture(file("a.png"), 40, 30, qRgb(10, 20, 30)).isEmpty());
    QVERIFY(!TestSupport::writeUniformPicture(file("b.png"), 40, 30, qRgb(30, 20, 10)).isEmpty());
    // One pixel wider than the others, the smallest difference that must count as another size.
    QVERIFY(!TestSupport::writeUniformPicture(file("wide.png"), 41, 30, qRgb(30, 20, 10)).isEmpty());
    // Half the picture's size each way: a depth map need not match its picture, unlike the two
    // pictures of a pair.
    QVERIFY(!TestSupport::writeUniformPicture(file("depth.png"), 20, 15, qRgb(128, 128, 128)).isEmpty());
    // Carries a picture's suffix but holds plain text, so it can be turned down only by its
    // content.
    QFile text(file("notes.png"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    // Headers of huge declared sizes whose first chunk after the header ends the file: no pixel data at all.
    for (const auto& [name, width, height] : {std::tuple<const char*, int, int>{"limit.png", 12000, 10000},
                                              {"over.png", 10001, 12000},
                                              {"absurd.png", 65535, 65535}})
        QVERIFY(!TestSupport::writeChunkBombPng(file(name), width, height, "IEND", 0).isEmpty());
    // The folder must exist for the valid rows to pass, since a view in a missing folder counts as
    // a file that cannot be written.
    QVERIFY(QDir().mkpath(file("out")));
    // A folder with a picture's name serves twice: as an input that cannot be read and as a view
    // that cannot be written.
    QVERIFY(QDir().mkpath(file("folder.png")));
}

void TestViewsJob::numberedPaths_data()
{
    // Rows may give a plain string literal for this column, as Qt Test turns it into a QString.
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("paths");

    // The number of signs is the least number of digits, filled with zeros, and counting starts at
    // 1, not 0.
    QTest::newRow("three signs: view 1 is 001")
        << "/d/view_[###].png" << 3 << QStringList{"/d/view_001.png", "/d/view_002.png", "/d/view_003.png"};
    // Eleven views carry the count past one digit: the width is a minimum, so 10 and 11 grow and
    // the earlier numbers stay unpadded.
    QTest::newRow("one sign: as many digits as needed")
        << "/d/v[#].jpg" << 11
        << QStringList{"/d/v1.jpg", "/d/v2.jpg", "/d/v3.jpg", "/d/v4.jpg",  "/d/v5.jpg", "/d/v6.jpg",
                       "/d/v7.jpg", "/d/v8.jpg", "/d/v9.jpg", "/d/v10.jpg", "/d/v11.jpg"};
    QTest::newRow("mark in the middle of the name")
        << "/d/a[##]b.png" << 2 << QStringList{"/d/a01b.png", "/d/a02b.png"};
    // Without a mark the number gets two digits and an underscore, even when one digit would do.
    QTest::newRow("no mark: _NN before the suffix")
        << "/d/scene.png" << 2 << QStringList{"/d/scene_01.png", "/d/scene_02.png"};
    QTest::newRow("no mark, two dots: before the last suffix")
        << "/d/my.scene.png" << 2 << QStringList{"/d/my.scene_01.png", "/d/my.scene_02.png"};
    QTest::newRow("no mark, no suffix") << "/d/scene" << 2 << QStringList{"/d/scene_01", "/d/scene_02"};
    // The suffix is looked for after the last slash; taken from the whole path, the number would
    // land inside "/d.e".
    QTest::newRow("a dot in the folder is no suffix")
        << "/d.e/scene" << 2 << QStringList{"/d.e/scene_01", "/d.e/scene_02"};
    QTest::newRow("brackets in the folder are no mark")
        << "/d[#]/scene.png" << 2 << QStringList{"/d[#]/scene_01.png", "/d[#]/scene_02.png"};
}

void TestViewsJob::numberedPaths()
{
    QFETCH(QString, pattern);
    QFETCH(int, count);
    QFETCH(QStringList, paths);
    QCOMPARE(ViewsJob::numberedPaths(pattern, count), paths);
}

// On this scale 0 is the left picture and 1 the right one, and beyond is a share of the distance
// between them. The expected values follow -beyond + i * (1 + 2 * beyond) / (count - 1): with 4
// views and 0.5 beyond, view 1 is at -0.5 + 2 / 3 = 1 / 6.
void TestViewsJob::pairPosition_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("beyond");
    QTest::addColumn<QList<double>>("positions");

    QTest::newRow("two views are the pair") << 2 << 0.0 << QList<double>{0.0, 1.0};
    QTest::newRow("five views, evenly") << 5 << 0.0 << QList<double>{0.0, 0.25, 0.5, 0.75, 1.0};
    QTest::newRow("a quarter beyond each end") << 3 << 0.25 << QList<double>{-0.25, 0.5, 1.25};
    QTest::newRow("half beyond, four views") << 4 << 0.5 << QList<double>{-0.5, 1.0 / 6.0, 5.0 / 6.0, 1.5};
}

void TestViewsJob::pairPosition()
{
    QFETCH(int, count);
    QFETCH(double, beyond);
    QFETCH(QList<double>, positions);
    // The list needs one position for each view, as the loop runs to count. The tolerance is there
    // because values such as 1 / 6 have no exact binary form.
    for (int i = 0; i < count; ++i)
        QVERIFY2(std::abs(ViewsJob::pairPosition(i, count, beyond) - positions[i]) < 1e-12,
                 qPrintable(QString("view %1: %2").arg(i).arg(ViewsJob::pairPosition(i, count, beyond))));
}

// A failing row departs from a job that could run, so that its problem can be put down to one
// cause. Where two causes meet, the row fixes which one is reported.
void TestViewsJob::check_data()
{
    QTest::addColumn<bool>("depthMap");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("outputs"); // -1: two views to one file, -2: a missing folder, -3: an empty name,
                                      // -4: a folder as a view
    QTest::addColumn<double>("beyond");
    // Parallax is in pixels of the picture and still a share from 0 to 1. Pair rows give 0 for
    // both, and check() does not pass them on to the job.
    QTest::addColumn<double>("parallax");
    QTest::addColumn<double>("still");
    QTest::addColumn<QString>("first");  // the left picture, or the depth job's picture
    QTest::addColumn<QString>("second"); // the right picture, or the depth map
    QTest::addColumn<bool>("scaleRight");
    // Kept as an int, so the enum needs no meta type of its own; check() casts the job's answer
    // the same way.
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("message");

    // Comparisons with NaN are false, so a test written as "below 0 or above 0.5" would let it
    // through. The row using it demands that it be refused.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QString a = file("a.png");
    const QString b = file("b.png");
    const QString depth = file("depth.png");
    const QString notes = file("notes.png");
    const QString missing = file("missing.png");
    using P = ViewsJob::Problem;

    QTest::newRow("a pair that can run") << false << 12 << 12 << 0.0 << 0.0 << 0.0 << a << b << false << int(P::NONE)
                                         << QString();
    // Both values sit on their upper bounds, a parallax of 40 for a picture 40 pixels wide and a
    // still level of 1.0, so the bounds themselves are allowed.
    QTest::newRow("a depth map that can run, of another size")
        << true << 2 << 2 << 0.0 << 40.0 << 1.0 << a << depth << false << int(P::NONE) << QString();
    // As many files as views are given here and in the row for 65, which leaves the range of 2 to
    // 64 as the one thing wrong.
    QTest::newRow("fewer than 2 views") << false << 1 << 1 << 0.0 << 0.0 << 0.0 << a << b << false << int(P::COUNT)
                                        << "The number of views must be between 2 and 64.";
    QTest::newRow("more than 64 views") << false << 65 << 65 << 0.0 << 0.0 << 0.0 << a << b << false << int(P::COUNT)
                                        << "The number of views must be between 2 and 64.";
    QTest::newRow("fewer files than views") << false << 3 << 2 << 0.0 << 0.0 << 0.0 << a << b << false << int(P::COUNT)
                                            << "2 view files were given for 3 views.";
    QTest::newRow("beyond above half the baseline")
        << false << 3 << 3 << 0.51 << 0.0 << 0.0 << a << b << false << int(P::VALUES)
        << "How far the views go beyond the pair must be between 0 and 50%.";
    QTest::newRow("beyond not a number") << false << 3 << 3 << nan << 0.0 << 0.0 << a << b << false << int(P::VALUES)
                                         << "How far the views go beyond the pair must be between 0 and 50%.";
    QTest::newRow("left picture missing")
        << false << 3 << 3 << 0.0 << 0.0 << 0.0 << missing << b << false << int(P::PICTURE_UNREADABLE)
        << QString("The picture \"%1\" cannot be read.").arg(missing);
    QTest::newRow("right picture no picture")
        << false << 3 << 3 << 0.0 << 0.0 << 0.0 << a << notes << false << int(P::PICTURE_UNREADABLE)
        << QString("The picture \"%1\" cannot be read.").arg(notes);
    QTest::newRow("a folder as the right picture")
        << false << 3 << 3 << 0.0 << 0.0 << 0.0 << a << file("folder.png") << false << int(P::PICTURE_UNREADABLE)
        << QString("The picture \"%1\" cannot be read.").arg(file("folder.png"));
    QTest::newRow("sizes differ")
        << false << 3 << 3 << 0.0 << 0.0 << 0.0 << a << file("wide.png") << false << int(P::SIZES_DIFFER)
        << QString("The pictures differ in size: \"%1\" is 40 x 30 pixels, \"%2\" is 41 x 30 pixels.")
               .arg(a, file("wide.png"));
    // The same two files as in the row before: scaling the right picture is what makes the
    // difference in size acceptable.
    QTest::newRow("sizes differ, the right one scaled")
        << false << 3 << 3 << 0.0 << 0.0 << 0.0 << a << file("wide.png") << true << int(P::NONE) << QString();
    QTest::newRow("still level above 100%") << true << 3 << 3 << 0.0 << 10.0 << 1.01 << a << depth << false
                                            << int(P::VALUES) << "The still grey level must be between 0% and 100%.";
    QTest::newRow("negative parallax") << true << 3 << 3 << 0.0 << -1.0 << 0.0 << a << depth << false << int(P::VALUES)
                                       << "The parallax must be between 0 and 40 pixels (the picture's width).";
    QTest::newRow("parallax wider than the picture")
        << true << 3 << 3 << 0.0 << 41.0 << 0.0 << a << depth << false << int(P::VALUES)
        << "The parallax must be between 0 and 40 pixels (the picture's width).";
    QTest::newRow("depth job's picture missing")
        << true << 3 << 3 << 0.0 << 10.0 << 0.0 << missing << depth << false << int(P::PICTURE_UNREADABLE)
        << QString("The picture \"%1\" cannot be read.").arg(missing);
    // An unreadable depth map has its own problem code, apart from that of an unreadable picture.
    QTest::newRow("depth map no picture")
        << true << 3 << 3 << 0.0 << 10.0 << 0.0 << a << notes << false << int(P::DEPTH_UNREADABLE)
        << QString("The depth map \"%1\" cannot be read.").arg(notes);
    // 12000 x 10000 is exactly 120 million pixels and still allowed; 10001 x 12000 is 120,012,000
    // and just too many. As these files hold no pixels, the verdict must come from the size in the
    // header.
    const QString limit = file("limit.png");
    const QString over = file("over.png");
    const QString absurd = file("absurd.png");
    const QString tooLarge("The picture \"%1\" is %2 x %3 pixels: views can be made from at most 120 million pixels.");
    QTest::newRow("a pair at the size limit")
        << false << 3 << 3 << 0.0 << 0.0 << 0.0 << limit << limit << false << int(P::NONE) << QString();
    // Scaling is on so that the differing sizes are no problem of their own and the limit alone
    // decides.
    QTest::newRow("left picture above the limit") << false << 3 << 3 << 0.0 << 0.0 << 0.0 << over << limit << true
                                                  << int(P::TOO_LARGE) << tooLarge.arg(over).arg(10001).arg(12000);
    // Being scaled down later does not excuse a huge source. 65535 x 65535 is 4,294,836,225
    // pixels, which would wrap to -131,071 in a signed 32-bit product and slip under the limit.
    QTest::newRow("right picture above the limit, to be scaled")
        << false << 3 << 3 << 0.0 << 0.0 << 0.0 << a << absurd << true << int(P::TOO_LARGE)
        << tooLarge.arg(absurd).arg(65535).arg(65535);
    // Both problems apply here, and the size limit must be reported before the difference in size.
    QTest::newRow("right picture above the limit, sizes differ")
        << false << 3 << 3 << 0.0 << 0.0 << 0.0 << limit << over << false << int(P::TOO_LARGE)
        << tooLarge.arg(over).arg(10001).arg(12000);
    QTest::newRow("a depth job at the size limit")
        << true << 3 << 3 << 0.0 << 100.0 << 0.0 << limit << limit << false << int(P::NONE) << QString();
    QTest::newRow("depth job's picture above the limit")
        << true << 3 << 3 << 0.0 << 10.0 << 0.0 << absurd << depth << false << int(P::TOO_LARGE)
        << tooLarge.arg(absurd).arg(65535).arg(65535);
    QTest::newRow("depth map above the limit")
        << true << 3 << 3 << 0.0 << 10.0 << 0.0 << a << over << false << int(P::TOO_LARGE)
        << QString("The depth map \"%1\" is 10001 x 12000 pixels: views can be made from at most 120 million pixels.")
               .arg(over);
    // The views sharing a name are the first and the third, so comparing neighbours alone would
    // not find them.
    QTest::newRow("two views to one file") << false << 3 << -1 << 0.0 << 0.0 << 0.0 << a << b << false << int(P::OUTPUT)
                                           << QString("Two views would be written to \"%1\".").arg(file("out/v.png"));
    QTest::newRow("a folder that does not exist")
        << false << 3 << -2 << 0.0 << 0.0 << 0.0 << a << b << false << int(P::OUTPUT)
        << QString("The view file \"%1\" cannot be written.").arg(file("none/v_1.png"));
    QTest::newRow("a view without a name")
        << false << 3 << -3 << 0.0 << 0.0 << 0.0 << a << b << false << int(P::OUTPUT) << "A view has no file name.";
    QTest::newRow("a folder as a view file")
        << false << 3 << -4 << 0.0 << 0.0 << 0.0 << a << b << false << int(P::OUTPUT)
        << QString("The view file \"%1\" cannot be written.").arg(file("folder.png"));
}

// The pair and depth map rows share the columns first and second, which go to different members
// according to depthMap. Columns that do not concern the chosen source are left out of the job.
void TestViewsJob::check()
{
    QFETCH(bool, depthMap);
    QFETCH(int, count);
    QFETCH(int, outputs);
    QFETCH(double, beyond);
    QFETCH(double, parallax);
    QFETCH(double, still);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, scaleRight);
    QFETCH(int, problem);
    QFETCH(QString, message);

    // Members not set below keep their defaults; a pair job relies on that for its source.
    ViewsJob job;
    job.count = count;
    if (depthMap) {
        job.source = ViewsJob::Source::DEPTH_MAP;
        job.picture = first;
        job.depth = second;
        job.parallax = parallax;
        job.still = still;
    } else {
        job.left = first;
        job.right = second;
        job.beyond = beyond;
        job.scaleRight = scaleRight;
    }
    // With no mark in the name, 3 files become out/v_01.png to out/v_03.png. A number other than
    // count gives the row with too few files.
    if (outputs >= 0) {
        job.outputs = ViewsJob::numberedPaths(file("out/v.png"), outputs);
    } else {
        // Starts from valid names and then spoils one or two of them. The indexes reach 2, so a
        // row with a negative code needs at least 3 views.
        job.outputs = ViewsJob::numberedPaths(file("out/v_[#].png"), count);
        if (outputs == -1)
            job.outputs[0] = job.outputs[2] = file("out/v.png");
        else if (outputs == -2)
            job.outputs[0] = file("none/v_1.png");
        else if (outputs == -3)
            job.outputs[1] = QString();
        else
            job.outputs[2] = file("folder.png");
    }
    const ViewsJob::Check result = job.check();
    // The message comes first because a failed comparison ends the test, and its text tells more
    // than a bare number.
    QCOMPARE(result.message, message);
    QCOMPARE(int(result.problem), problem);
}

ONDRIX_TEST_MAIN(TestViewsJob)
#include "tst_viewsjob.moc"
