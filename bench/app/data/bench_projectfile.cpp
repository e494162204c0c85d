// Save and load of a project with 10,000 pictures, the largest sequences users build.
// Prints the median of several runs of each, then the time a hostile document takes to be refused.

#include "HostileDocuments.h"
#include "OndrixInit.h"
#include "data/DataSerializer.h"
#include "data/FileData.h"
#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty. Seven
// values give index 3, the fourth smallest; an even number gives the upper of the middle two.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

using HostileDocuments::repeated;

// Milliseconds until the document is refused; negative when it loads.
double refusal(QString const& path, QByteArray const& document)
{
    QFile out(path);
    // A document that cannot be written also gives -1, so a negative figure in the report means
    // that no refusal was timed.
    if (!out.open(QIODevice::WriteOnly) || out.write(document) != document.size())
        return -1;
    // Closing flushes the buffered bytes, so the load below sees the whole document.
    out.close();
    QFile in(path);
    QElapsedTimer timer;
    timer.start();
    // Only the load is timed, not the writing. Any null result counts as a refusal, whatever its
    // reason.
    bool const refused = !DataSerializer::loadProject(in);
    return refused ? timer.nsecsElapsed() / 1e6 : -1;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    OndrixInit::initialize();
    // Holds both project files and is removed with its contents when main returns.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }

    int const pictures = 10000;
    auto project = DataSerializer::createDefaultProject();
    // Refers into the project, which must stay alive while the list is filled.
    FilesData& files = *project->print()->image()->files();
    for (int i = 0; i < pictures; ++i) {
        auto file = std::make_shared<FileData>();
        // Half inside the project folder (stored relative), half elsewhere (stored absolute).
        QString const path = i % 2 ? dir.filePath(QString("pictures/frame_%1.jpg").arg(i, 5, 10, QChar('0')))
                                   : QString("/srv/shoot/frame_%1.jpg").arg(i, 5, 10, QChar('0'));
        // Only the path is recorded: no picture file is created for any entry.
        file->setFilePath(path);
        file->setFileName(QFileInfo(path).fileName());
        // Every seventh entry from the first is disabled, 1429 of the 10000, so the file holds
        // both states.
        file->setEnabled(i % 7 != 0);
        files.append(file);
    }

    QString const path = dir.filePath("big.ondrix");
    std::vector<double> saves;
    std::vector<double> loads;
    // An odd number of runs makes the median a time that was really measured. Each run overwrites
    // the same file and loads what it has just saved.
    for (int run = 0; run < 7; ++run) {
        QFile out(path);
        QElapsedTimer timer;
        timer.start();
        if (!DataSerializer::saveProject(*project, out)) {
            std::fprintf(stderr, "save failed\n");
            return 1;
        }
        saves.push_back(timer.nsecsElapsed() / 1e6);

        QFile in(path);
        timer.restart();
        auto loaded = DataSerializer::loadProject(in);
        // The time is taken before the result is checked, so the check adds nothing to it. A
        // failed or incomplete load ends the benchmark instead of giving a misleadingly short
        // time.
        loads.push_back(timer.nsecsElapsed() / 1e6);
        if (!loaded || loaded->print()->image()->files()->size() != pictures) {
            std::fprintf(stderr, "load failed\n");
            return 1;
        }
    }
    std::printf("project_save_10000_pictures %.1f ms\n", median(saves));
    std::printf("project_load_10000_pictures %.1f ms\n", median(loads));
    std::printf("project_file_size_10000_pictures %lld bytes\n", static_cast<long long>(QFileInfo(path).size()));

    QString const hostile = dir.filePath("hostile.ondrix");
    // One entity of 4000 characters: 100,000 references to it, three bytes each, would expand from
    // about 300 KB to 400 million characters.
    QByteArray const entity = "<!DOCTYPE project [<!ENTITY e \"" + QByteArray(4000, 'x') + "\">]>";
    std::printf("project_refuse_nested_64000 %.1f ms\n",
                refusal(hostile, "<project>" + HostileDocuments::nested(64000, "a") + "</project>"));
    std::printf("project_refuse_attributes_100000 %.1f ms\n",
                refusal(hostile, "<project" + HostileDocuments::attributes(100000) + "/>"));
    std::printf("project_refuse_entity_references_100000 %.1f ms\n",
                refusal(hostile, entity + "<project>" + repeated("&e;", 100000) + "</project>"));
    // Ten times the references with the same entity, to show whether the time to refuse grows with
    // the document's length.
    std::printf("project_refuse_entity_references_1000000 %.1f ms\n",
                refusal(hostile, entity + "<project>" + repeated("&e;", 1000000) + "</project>"));
    std::fflush(stdout);
    return 0;
}
