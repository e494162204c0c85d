// Thumbnails and previews of a sequence of large JPEG pictures: the time until every picture's
// thumbnail and preview have arrived, and the longest time the GUI thread did not return to its
// event loop meanwhile. Usage: bench_thumbnails [pictures=200] [width=6000] [height=4000]
#include "OndrixInit.h"
#include "data/FileData.h"
#include "data/FilesData.h"
#include "gui/AnaglyphImagePreviewWidget.h"
#include "gui/AnaglyphListView.h"
#include "gui/AnaglyphListViewMediator.h"
#include "gui/ImageListViewModel.h"
#include "gui/ThumbImagePreviewWidget.h"
#include "gui/ThumbListView.h"
#include "gui/ThumbListViewMediator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <cstdio>
#include <ctime>

namespace {
// CPU time of the calling thread: tells work on the GUI thread apart from waiting for a processor.
qint64 threadCpuMs()
{
    timespec now{};
    // Whole seconds and nanoseconds are joined into milliseconds with the rest cut off: 2 s and
    // 345,678,901 ns give 2345.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The seed moves red by 31 and blue by 17 per picture, so the sources differ, and & 0xFF wraps
// each channel into 0..255. At x = 70, y = 50, seed 2: red 10 + 62 = 72, green 10 + 6 = 16, blue
// 116 + 34 = 150.
QImage makePicture(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Format_RGB32 keeps one 32-bit QRgb per pixel, so a row can be written directly instead
        // of through setPixel.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x / 7 + seed * 31) & 0xFF, (y / 5 + x / 11) & 0xFF, ((x ^ y) + seed * 17) & 0xFF);
    }
    return image;
}
} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks the platform when it is built; a value already in
    // the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    OndrixInit::initialize();
    int const count = argc > 1 ? QString(argv[1]).toInt() : 200;
    int const width = argc > 2 ? QString(argv[2]).toInt() : 6000;
    int const height = argc > 3 ? QString(argv[3]).toInt() : 4000;

    // A few distinct pictures, copied to make the sequence; every copy is decoded on its own.
    QTemporaryDir dir;
    // 200 pictures use 8 sources and 3 pictures use 3; the copies cycle through them, so picture 9
    // is a copy of source 1.
    int const distinct = qMin(count, 8);
    QVector<int> seeds;
    for (int i = 0; i < distinct; ++i)
        seeds << i;
    // Returns only when every source is saved, so the copies below find their files. Each task
    // paints an image of its own.
    QtConcurrent::blockingMap(seeds, [&](int seed) {
        makePicture(width, height, seed).save(dir.filePath(QString("source%1.jpg").arg(seed)), "jpg", 90);
    });
    auto files = std::make_shared<FilesData>();
    for (int i = 0; i < count; ++i) {
        QString const path = dir.filePath(QString("picture%1.jpg").arg(i, 3, 10, QChar('0')));
        QFile::copy(dir.filePath(QString("source%1.jpg").arg(i % distinct)), path);
        auto file = std::make_shared<FileData>();
        file->setFileName(QFileInfo(path).fileName());
        file->setFilePath(path);
        files->append(file);
    }

    // Locals go in reverse order: first the mediators, then the model they point to, last the
    // window with the child views it owns.
    QWidget window;
    ImageListViewModel model;
    auto* thumbs = new ThumbListView(&window);
    auto* single = new ThumbImagePreviewWidget(&window);
    auto* pairs = new AnaglyphListView(&window);
    auto* anaglyph = new AnaglyphImagePreviewWidget(&window);
    ThumbListViewMediator singleMediator(&model, thumbs, single, nullptr);
    AnaglyphListViewMediator pairMediator(&model, pairs, anaglyph, nullptr);
    auto* previews = new QHBoxLayout;
    previews->addWidget(single);
    previews->addWidget(anaglyph);
    auto* layout = new QVBoxLayout(&window);
    layout->addLayout(previews);
    layout->addWidget(thumbs);
    layout->addWidget(pairs);
    window.resize(1600, 1000);
    window.show();
    // Handles the pending show and layout events before the clock starts, which keeps them out of
    // the measured times.
    app.processEvents();

    int arrived = 0;
    QElapsedTimer clock;
    qint64 allArrived = -1;
    // Follow the newest arrival with the current picture and the right pick, so both previews decode
    // and combine while the thumbnails keep coming.
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &window,
                     [&](QModelIndex const& topLeft, QModelIndex const&, QVector<int> const& roles) {
                         // Only reports that name ImageRole count; an empty role list, Qt's way to
                         // say that anything may have changed, is passed over.
                         if (!roles.contains(FileData::ImageRole))
                             return;
                         ++arrived;
                         thumbs->setCurrentIndex(topLeft);
                         pairs->setRightIndex(topLeft);
                         if (arrived == count) {
                             // The equality holds once, so the time is stored and the quit is set
                             // up a single time. The loop runs on for 500 ms, so that preview work
                             // begun by the last arrival still shows in the longest gap.
                             allArrived = clock.elapsed();
                             QTimer::singleShot(500, &app, &QApplication::quit);
                         }
                     });

    qint64 longestGap = 0;
    qint64 longestBusy = 0;
    qint64 last = 0;
    qint64 lastCpu = threadCpuMs();
    QTimer loopProbe;
    // An interval of 0 fires once per pass of the event loop, when pending events are handled, so
    // the time between two timeouts is the time the loop was held up.
    loopProbe.setInterval(0);
    QObject::connect(&loopProbe, &QTimer::timeout, [&] {
        qint64 const now = clock.elapsed();
        // Timeouts at 120 and 185 ms make a gap of 65 ms. If the CPU time grew by only 20 ms
        // meanwhile, the thread spent the other 45 waiting.
        longestGap = qMax(longestGap, now - last);
        qint64 const cpu = threadCpuMs();
        longestBusy = qMax(longestBusy, cpu - lastCpu);
        last = now;
        lastCpu = cpu;
    });

    // Started before the models are set, because the handlers above read this clock.
    clock.start();
    loopProbe.start();
    model.setModel(files);
    thumbs->setModel(&model);
    pairs->setModel(&model);
    qint64 const setupTime = clock.elapsed();
    // The set-up runs outside the event loop, so it counts as a gap itself. Moving last forward
    // then keeps the first timeout from counting it again, while lastCpu stays, so that the first
    // timeout includes the set-up's CPU time.
    longestGap = qMax(longestGap, setupTime - last);
    last = clock.elapsed();
    app.exec();

    std::printf("pictures %d count\n", count);
    std::printf("picture_megapixels %.1f MP\n", width * double(height) / 1e6);
    // Half the ideal thread count, but at least 1: 8 gives 4, and 1 gives 1 although 1 / 2 is 0.
    std::printf("pool_threads %d threads\n", qMax(QThread::idealThreadCount() / 2, 1));
    std::printf("set_model %lld ms\n", static_cast<long long>(setupTime));
    std::printf("thumbnails_all_arrived %lld ms\n", static_cast<long long>(allArrived));
    std::printf("gui_longest_event_loop_gap %lld ms\n", static_cast<long long>(longestGap));
    std::printf("gui_longest_busy_between_iterations %lld ms\n", static_cast<long long>(longestBusy));
    // allArrived is still -1 if the loop ended before the last picture came, and the exit code
    // then tells a script so.
    return allArrived < 0 ? 1 : 0;
}
