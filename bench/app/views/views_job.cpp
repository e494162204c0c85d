// One views job end to end on its own thread, as the views command runs it.
//   views_job --generate DIR [--size WxH]   writes a textured stereo pair DIR/left.jpg and DIR/right.jpg
//   views_job --left L --right R [--count N] [--beyond B] [--format png|jpeg] [--cancel-after S] --output DIR
// Prints "seconds S", "peak_rss_kb N" and the job's end; with --cancel-after, the step the cancel came in, the
// seconds from the cancel to the job's end and the files left in DIR. Exits non-zero unless the job completed
// (or, with --cancel-after, was interrupted).
#include "../../../tests/app/views/ViewsScene.h"
#include "PeakMemory.h"

#include "views/ViewsWorker.h"

#include "StatusController.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {
bool generate(const QString& folder, const QSize& size)
{
    const ViewsScene scene(size.width(), size.height());
    QDir().mkpath(folder);
    for (const auto& [name, t] : {std::pair<const char*, double>{"left.jpg", 0.0}, {"right.jpg", 1.0}}) {
        if (!scene.view(t).save(QDir(folder).filePath(name), "JPEG", 95))
            return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"generate", "Write a pair into the folder.", "dir"},
                       {"size", "Size of the generated pair.", "WxH", "6000x4000"},
                       {"left", "Left picture.", "file"},
                       {"right", "Right picture.", "file"},
                       {"count", "Number of views.", "n", "12"},
                       {"beyond", "Beyond each end, fraction of the baseline.", "b", "0"},
                       {"format", "png or jpeg.", "format", "png"},
                       {"cancel-after", "Interrupt the job this many seconds after its start.", "s"},
                       {"output", "Folder of the views.", "dir"}});
    parser.process(app);
    if (parser.isSet("generate")) {
        const QStringList size = parser.value("size").split('x');
        return generate(parser.value("generate"), QSize(size.value(0).toInt(), size.value(1).toInt())) ? 0 : 1;
    }

    ViewsJob job;
    job.left = parser.value("left");
    job.right = parser.value("right");
    job.count = parser.value("count").toInt();
    job.beyond = parser.value("beyond").toDouble();
    const bool jpeg = parser.value("format") == "jpeg";
    job.format = jpeg ? ViewsJob::Format::JPEG : ViewsJob::Format::PNG;
    QDir().mkpath(parser.value("output"));
    job.outputs = ViewsJob::numberedPaths(
        QDir(parser.value("output")).filePath(jpeg ? "view_[##].jpg" : "view_[##].png"), job.count);

    auto controller = std::make_shared<StatusController>();
    ViewsWorker worker(job);
    worker.setStatusController(controller);
    Status::State state = Status::IDLE;
    QString message;
    QObject::connect(controller.get(), &StatusController::status, [&](const Status& s) {
        state = s.getState();
        message = s.getMessage();
    });
    QThread thread;
    worker.moveToThread(&thread);
    QObject::connect(&thread, &QThread::started, &worker, &ViewsWorker::onStarted);
    QObject::connect(&worker, &ViewsWorker::finished, &thread, &QThread::quit);
    QObject::connect(&thread, &QThread::finished, &app, &QCoreApplication::quit);
    QElapsedTimer timer;
    qint64 cancelledAt = -1;
    QString cancelledDuring;
    if (parser.isSet("cancel-after"))
        QTimer::singleShot(int(parser.value("cancel-after").toDouble() * 1000), &app, [&] {
            cancelledAt = timer.elapsed();
            cancelledDuring = message;
            controller->interrupt();
        });
    timer.start();
    thread.start();
    app.exec();
    thread.wait();
    if (cancelledAt >= 0) {
        std::printf("cancelled_during %s\n", qPrintable(QString(cancelledDuring).replace(' ', '_')));
        std::printf("cancel_latency %.3f\n", (timer.elapsed() - cancelledAt) / 1000.0);
        std::printf("files_left %d\n", int(QDir(parser.value("output")).entryList(QDir::Files | QDir::Hidden).size()));
    }
    std::printf("seconds %.2f\n", timer.elapsed() / 1000.0);
    std::printf("peak_rss_kb %ld\n", PeakMemory::kilobytes());
    std::printf("state %d %s\n", int(state), qPrintable(message));
    return state == (cancelledAt >= 0 ? Status::INTERRUPTED : Status::COMPLETED) ? 0 : 1;
}
