/*
 * Tests the model that presents a shared picture list to Qt views and has background jobs fill in
 * thumbnails and previews. Some tests let the real generator read files from a temporary folder.
 * Others install a factory whose jobs only count themselves and pass a semaphore, so the test
 * decides when they finish. A test builds a list, hands it to the model, changes it, and compares
 * row order, Qt signals or the number of started jobs. The probe is declared before the model and
 * so outlives it, because the jobs keep a plain pointer to it.
 */
#include "TestSupport.h"

#include "data/FileData.h"
#include "data/FilesData.h"
#include "gui/ImageListViewModel.h"
#include "gui/ImageUtils.h"
#include "gui/ImagesGenerator.h"
#include "gui/ImagesGeneratorFactory.h"

#include <QAtomicInt>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>

#include <memory>

namespace {
// Without a path the picture points to a file that should not exist, so only its name and its
// place in the list matter: "a1" becomes "/nonexistent/a1".
std::shared_ptr<FileData> picture(QString const& name, QString const& path = QString())
{
    auto file = std::make_shared<FileData>();
    file->setFileName(name);
    file->setFilePath(path.isEmpty() ? "/nonexistent/" + name : path);
    return file;
}

// The names record the starting rows, so a later list of names shows where each picture went: a
// count of 3 gives a0, a1 and a2.
std::shared_ptr<FilesData> pictures(int count)
{
    auto files = std::make_shared<FilesData>();
    for (int i = 0; i < count; ++i)
        files->append(picture(QString("a%1").arg(i)));
    return files;
}

QString names(FilesData const& files)
{
    QStringList list;
    for (auto const& file : files)
        list << file->fileName();
    return list.join(' ');
}

// Empty parts are skipped, so a text without numbers gives no rows at all; otherwise toInt() would
// turn the empty part into row 0.
QVector<int> rowList(QString const& text)
{
    QVector<int> rows;
    for (QString const& part : text.split(',', Qt::SkipEmptyParts))
        rows << part.toInt();
    return rows;
}

// Counts the jobs that run; a job can be held until the test lets it go.
struct JobProbe
{
    // Raised before the job tries the gate, so a job that is being held already counts as started.
    QAtomicInt started = 0;
    // A test that takes all 1000 permits stops later jobs at the gate until it gives them back.
    // With the permits in place, jobs pass without waiting.
    QSemaphore gate{1000};
};

// Replaces only the step that makes the blobs; running the job and delivering its result stay with
// the inherited code, so the tests still exercise that path.
class ProbeGenerator : public ImagesGenerator
{
public:
    ProbeGenerator(QList<int> const& sizes, std::shared_ptr<FileData> const& file, JobProbe* probe)
        : ImagesGenerator(sizes, file), probe(probe)
    {
    }

    QList<QByteArray> generateImages(QString const&, QList<int> const& sizes) override
    {
        probe->started.fetchAndAddOrdered(1);
        probe->gate.acquire();
        // The permit goes back at once. The gate only delays jobs and is not used up by them,
        // however many run.
        probe->gate.release();
        // The first blob ends up as the thumbnail, which the insertion test reads back as "t"; the
        // second is the preview.
        return QList<QByteArray>{QByteArray(sizes.size() > 0 ? "t" : ""), QByteArray("p")};
    }

private:
    JobProbe* probe;
};

// Hands the same probe to each generator it creates, so the count covers the jobs of the whole
// model. It does not own the probe.
class ProbeFactory : public ImagesGeneratorFactory
{
public:
    explicit ProbeFactory(JobProbe* probe) : probe(probe) {}

    std::unique_ptr<ImagesGenerator> createImageGenerator(QList<int> const& sizes,
                                                          std::shared_ptr<FileData> const& file) override
    {
        return std::make_unique<ProbeGenerator>(sizes, file, probe);
    }

private:
    JobProbe* probe;
};

// The factory goes in before the caller's setModel(), because setModel() already starts jobs. With
// one thread, a single held job keeps the others waiting, which the tests about dropped jobs
// depend on.
std::unique_ptr<ImageListViewModel> probedModel(JobProbe* probe, int threads = 2)
{
    auto model = std::make_unique<ImageListViewModel>(threads, nullptr);
    model->setImagesGeneratorFactory(std::make_unique<ProbeFactory>(probe));
    return model;
}
} // namespace

class TestImageListModel : public QObject
{
    Q_OBJECT

private slots:
    void rolesAndFlags()
    {
        JobProbe probe;
        auto model = probedModel(&probe);
        model->setModel(pictures(2));
        QCOMPARE(model->rowCount(), 2);
        // The model is a flat list, so a picture used as parent has no rows of its own.
        QCOMPARE(model->rowCount(model->index(0, 0)), 0);
        QModelIndex const first = model->index(1, 0);
        QCOMPARE(model->data(first, Qt::DisplayRole).toString(), QString("a1"));
        QCOMPARE(model->data(first, Qt::ToolTipRole).toString(), QString("a1"));
        QVERIFY(!model->data(first, Qt::DecorationRole).isValid());
        QVERIFY(!model->data(QModelIndex(), Qt::DisplayRole).isValid());
        // The mask keeps the six lowest Qt item flags. 0x27 is 32 + 4 + 2 + 1: enabled, draggable,
        // editable and selectable, but not a drop target.
        QCOMPARE(int(model->flags(first) & 0x3F), 0x27);
        // 0x08 is the drop flag alone. Only the area outside the items takes drops, so a picture
        // can land between others but not on one.
        QCOMPARE(int(model->flags(QModelIndex()) & 0x3F), 0x08);
        // The generic Qt editing calls are refused; changes go through the model's own methods or
        // through the picture list.
        QVERIFY(!model->setData(first, "x"));
        QVERIFY(!model->insertRows(0, 1));
        QCOMPARE(model->itemFromIndex(first).get(), model->itemFromIndex(model->index(1, 0)).get());
    }

    // An invalid index yields a new picture instead of null. Its larger id shows that it was
    // created after the listed one, and the silent spy shows that changing it does not reach the
    // list.
    void invalidIndexGivesDetachedPicture()
    {
        ImageListViewModel model(1, nullptr);
        auto const files = pictures(1);
        model.setModel(files);
        std::shared_ptr<FileData> const fresh = model.itemFromIndex(QModelIndex());
        QVERIFY(fresh);
        QVERIFY(fresh->id() > files->item(0)->id());
        QSignalSpy changed(files.get(), &FilesData::dataChanged);
        fresh->setEnabled(false);
        QCOMPARE(changed.count(), 0);
    }

    // The placeholder comes first (role 260 alone), then the generated blobs in one change (260 and 261),
    // delivered on the GUI thread.
    void thumbnailsArriveByQueuedSignal()
    {
        QString const wide = TestSupport::writeGradientPicture(dir.filePath("wide.png"), 2400, 1200, 1);
        QString const tall = TestSupport::writeGradientPicture(dir.filePath("tall.jpg"), 300, 600, 2);
        QString const small = TestSupport::writeGradientPicture(dir.filePath("small.png"), 40, 30, 3);
        auto files = std::make_shared<FilesData>();
        files->append(picture("wide", wide));
        files->append(picture("tall", tall));
        files->append(picture("small", small));

        ImageListViewModel model(2, nullptr);
        QVector<QPair<int, QVector<int>>> changes;
        bool offThread = false;
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [&](QModelIndex const& topLeft, QModelIndex const&, QVector<int> const& roles) {
                    offThread = offThread || QThread::currentThread() != qApp->thread();
                    changes.append({topLeft.row(), roles});
                });
        model.setModel(files);
        // Checked before the event loop runs again, so these three changes were sent from within
        // setModel(), one per row and in row order.
        QCOMPARE(changes.size(), 3);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(changes.at(row), qMakePair(row, QVector<int>{FileData::ThumbnailRole}));

        QTRY_VERIFY_WITH_TIMEOUT(files->item(0)->isThumbnailGenerated() && files->item(1)->isThumbnailGenerated() &&
                                     files->item(2)->isThumbnailGenerated(),
                                 20000);
        QVERIFY(!offThread);
        QCOMPARE(changes.size(), 6);
        for (int i = 3; i < 6; ++i) {
            // Sorted because the test does not care in which order the two roles are listed.
            QVector<int> roles = changes.at(i).second;
            std::sort(roles.begin(), roles.end());
            QCOMPARE(roles, (QVector<int>{FileData::ThumbnailRole, FileData::ImageRole}));
        }
        // Thumbnails fill an 80 x 80 box and may grow, while previews are only shrunk to fit 2000
        // x 2000. So 2400 x 1200 gives 80 x 40 and 2000 x 1000, and 40 x 30 gives 80 x 60 but
        // keeps its size as preview.
        QSize const sizes[3][2] = {
            {QSize(80, 40), QSize(2000, 1000)}, {QSize(40, 80), QSize(300, 600)}, {QSize(80, 60), QSize(40, 30)}};
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(ImageUtils::blobToImage(files->item(row)->thumbnail()).size(), sizes[row][0]);
            QCOMPARE(ImageUtils::blobToImage(files->item(row)->image()).size(), sizes[row][1]);
        }
    }

    // An unreadable picture gets the error picture as thumbnail and preview; its tooltip still names it.
    void unreadablePictureShowsErrorPicture()
    {
        QString const broken = dir.filePath("broken.jpg");
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Only the first 300 bytes of an encoded image are written, so this file exists but is cut
        // short. The second picture has no file, which covers the other way to fail.
        file.write(ImageUtils::imageToBlob(QImage(QSize(200, 100), QImage::Format_RGB32)).left(300));
        file.close();
        auto files = std::make_shared<FilesData>();
        files->append(picture("broken.jpg", broken));
        files->append(picture("missing.jpg"));
        ImageListViewModel model(1, nullptr);
        model.setModel(files);
        QTRY_VERIFY_WITH_TIMEOUT(files->item(0)->isThumbnailGenerated() && files->item(1)->isThumbnailGenerated(),
                                 20000);
        QImage const errorPicture(ImageUtils::LOADING_IMAGE_ERROR);
        for (int row = 0; row < 2; ++row) {
            QImage const thumbnail = ImageUtils::blobToImage(files->item(row)->thumbnail());
            QImage const preview = ImageUtils::blobToImage(files->item(row)->image());
            QCOMPARE(thumbnail.size(), errorPicture.size().scaled(80, 80, Qt::KeepAspectRatio));
            // QSize::scaled() also enlarges, so the error preview is expected to fill the 2000 box
            // even if the error picture itself is smaller.
            QCOMPARE(preview.size(), errorPicture.size().scaled(2000, 2000, Qt::KeepAspectRatio));
            // The error picture has a red cross in its middle.
            QRgb const centre = thumbnail.pixel(thumbnail.width() / 2, thumbnail.height() / 2);
            QVERIFY2(qRed(centre) > 150 && qGreen(centre) < 90, qPrintable(QString::number(centre, 16)));
        }
        QCOMPARE(model.data(model.index(0, 0), Qt::ToolTipRole).toString(), QString("broken.jpg"));
    }

    // An unbroken set of rows goes in one removal, whatever order it is given in. A set with a gap
    // goes row by row from the highest down, so the lower row numbers stay valid.
    void removeRows_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("removals");
        QTest::addColumn<QString>("left");
        // Row 3 is missing between 2 and 4, so even the neighbours 1 and 2 are removed separately.
        QTest::newRow("scattered rows one by one, highest first")
            << "4,1,2" << QStringList{"4-4", "2-2", "1-1"} << "a0 a3";
        QTest::newRow("one unbroken run at once") << "1,2,3" << QStringList{"1-3"} << "a0 a4";
        QTest::newRow("every row clears in one removal") << "0,4,2,1,3" << QStringList{"0-4"} << "";
        QTest::newRow("nothing") << "" << QStringList{} << "a0 a1 a2 a3 a4";
    }

    void removeRows()
    {
        QFETCH(QString, rows);
        QFETCH(QStringList, removals);
        QFETCH(QString, left);
        JobProbe probe;
        auto model = probedModel(&probe);
        auto const files = pictures(5);
        model->setModel(files);
        QStringList seen;
        // Records each range as it is announced, in the numbering that holds at that moment, so
        // the order of the removals is checked as well as the result.
        connect(model.get(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [&](QModelIndex const&, int first, int last) { seen << QString("%1-%2").arg(first).arg(last); });
        model->removeRows(rowList(rows));
        QCOMPARE(seen, removals);
        QCOMPARE(names(*files), left);
        QCOMPARE(model->rowCount(), files->size());
    }

    // The target is a row in the numbering before the move, and the row count means the end. Moved
    // pictures keep their order among themselves.
    void moveRowsBefore_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("expected");
        // Taking out a1 and a3 leaves a0 a2 a4 a5 a6; the target 5 still means "before a5", so
        // both land between a4 and a5.
        QTest::newRow("two rows down") << 7 << "1,3" << 5 << "a0 a2 a4 a1 a3 a5 a6";
        QTest::newRow("two rows up") << 7 << "3,5" << 1 << "a0 a3 a5 a1 a2 a4 a6";
        QTest::newRow("before itself moves nothing") << 5 << "2" << 2 << "a0 a1 a2 a3 a4";
        QTest::newRow("before its neighbour moves nothing") << 5 << "2" << 3 << "a0 a1 a2 a3 a4";
        QTest::newRow("last to the front") << 5 << "4" << 0 << "a4 a0 a1 a2 a3";
        QTest::newRow("first to the end") << 5 << "0" << 5 << "a1 a2 a3 a4 a0";
        QTest::newRow("rows on both sides") << 6 << "0,5" << 3 << "a1 a2 a0 a5 a3 a4";
    }

    void moveRowsBefore()
    {
        QFETCH(int, count);
        QFETCH(QString, rows);
        QFETCH(int, before);
        QFETCH(QString, expected);
        JobProbe probe;
        auto model = probedModel(&probe);
        auto const files = pictures(count);
        model->setModel(files);
        // Taken before the move, since they have to be carried along by it.
        QVector<QPersistentModelIndex> persistent;
        for (int row : rowList(rows))
            persistent << QPersistentModelIndex(model->index(row, 0));
        QSignalSpy moved(model.get(), &QAbstractItemModel::rowsMoved);
        model->moveRowsBefore(rowList(rows), before);
        QCOMPARE(names(*files), expected);
        // A move that leaves the order as it was must not announce one; Qt does not allow a move
        // of rows into their own place.
        if (expected == "a0 a1 a2 a3 a4")
            QCOMPARE(moved.count(), 0);
        // Persistent indexes follow the moved pictures.
        QVector<int> const original = rowList(rows);
        for (int i = 0; i < persistent.size(); ++i)
            QCOMPARE(model->itemFromIndex(persistent.at(i))->fileName(), QString("a%1").arg(original.at(i)));
    }

    void reverseKeepsSelectionOnPictures()
    {
        JobProbe probe;
        auto model = probedModel(&probe);
        auto const files = pictures(5);
        model->setModel(files);
        QPersistentModelIndex const kept(model->index(1, 0));
        QSignalSpy layout(model.get(), &QAbstractItemModel::layoutChanged);
        model->reverse();
        QCOMPARE(names(*files), QString("a4 a3 a2 a1 a0"));
        // Row r of 5 goes to 4 - r, so the index on row 1 has to follow its picture to row 3.
        QCOMPARE(kept.row(), 3);
        QCOMPARE(model->itemFromIndex(kept)->fileName(), QString("a1"));
        QCOMPARE(layout.count(), 1);
    }

    // Pictures inserted from outside (the add-pictures command) reach the views and start their jobs;
    // a copy that already has its pictures starts none.
    void insertionStartsJobsOnlyForNewPictures()
    {
        JobProbe probe;
        auto model = probedModel(&probe);
        auto const files = pictures(1);
        model->setModel(files);
        QTRY_COMPARE(probe.started.loadAcquire(), 1);
        QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);

        // Goes into the list directly and not through the model, which has to notice the change
        // and pass it on.
        files->insert(1, picture("outside"));
        QCOMPARE(inserted.count(), 1);
        QTRY_COMPARE(probe.started.loadAcquire(), 2);

        auto copy = std::make_shared<FileData>(*files->item(0));
        QTRY_VERIFY(files->item(0)->isThumbnailGenerated());
        // Copied after the blobs have arrived, so the copy carries them along with the generated
        // flag and needs no job.
        copy = std::make_shared<FileData>(*files->item(0));
        model->insertItem(1, copy);
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(files->item(1).get(), copy.get());
        // A job that should not start gives nothing to wait for, so the test allows time for a
        // wrong one to show up in the count.
        QTest::qWait(100);
        QCOMPARE(probe.started.loadAcquire(), 2);
        QCOMPARE(copy->thumbnail(), QByteArray("t"));
    }

    // Jobs still waiting when another list is shown never run.
    void switchingListsDropsWaitingJobs()
    {
        JobProbe probe;
        auto model = probedModel(&probe, 1);
        probe.gate.acquire(1000);
        model->setModel(pictures(20));
        // The first job must be at the gate before the list changes; otherwise it could be dropped
        // too and the count would differ.
        QTRY_COMPARE(probe.started.loadAcquire(), 1);
        auto const next = pictures(2);
        model->setModel(next);
        probe.gate.release(1000);
        QTRY_VERIFY(next->item(0)->isThumbnailGenerated() && next->item(1)->isThumbnailGenerated());
        QTest::qWait(100);
        // One held job of the first list plus two of the next make 3; the other 19 never started.
        QCOMPARE(probe.started.loadAcquire(), 3);
    }

    // A removed picture whose job has not run yet is not kept alive by the job.
    void removedPictureEndsItsJob()
    {
        JobProbe probe;
        auto model = probedModel(&probe, 1);
        probe.gate.acquire(1000);
        auto const files = pictures(3);
        model->setModel(files);
        QTRY_COMPARE(probe.started.loadAcquire(), 1);
        std::weak_ptr<FileData> const last = files->item(2);
        model->removeRows(QVector<int>{2});
        // The gate is still closed and the only thread is busy with the first picture, so the job
        // for this one cannot have run.
        QVERIFY(last.expired());
        probe.gate.release(1000);
        QTRY_VERIFY(files->item(1)->isThumbnailGenerated());
        QTest::qWait(50);
        // The jobs of the two remaining pictures ran; a third would belong to the removed one.
        QCOMPARE(probe.started.loadAcquire(), 2);
    }

private:
    // Shared by the tests that write pictures, so their file names must differ. The folder is
    // deleted together with the test object.
    QTemporaryDir dir;
};

ONDRIX_TEST_MAIN(TestImageListModel)
#include "tst_imagelistmodel.moc"
