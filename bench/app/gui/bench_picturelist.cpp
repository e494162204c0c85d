// Bulk work on long picture sequences on the GUI thread: binding a list to the strips' model (every picture gets its
// placeholder thumbnail, reported at its row) and disabling every picture. Prints the median of several runs for
// 10,000 and 20,000 pictures; linear work doubles from one to the other.

#include "data/FileData.h"
#include "data/FilesData.h"
#include "gui/ImageListViewModel.h"
#include "gui/ImagesGenerator.h"
#include "gui/ImagesGeneratorFactory.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
// No thumbnail jobs: only the GUI thread's own work is measured.
class NoJobs : public ImagesGeneratorFactory
{
public:
    std::unique_ptr<ImagesGenerator> createImageGenerator(QList<int> const&, std::shared_ptr<FileData> const&) override
    {
        return nullptr;
    }
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int const pictures : {10000, 20000}) {
        std::vector<double> binds;
        std::vector<double> disables;
        for (int run = 0; run < 5; ++run) {
            auto files = std::make_shared<FilesData>();
            for (int i = 0; i < pictures; ++i) {
                auto file = std::make_shared<FileData>();
                file->setFilePath(QString("/srv/shoot/frame_%1.jpg").arg(i, 5, 10, QChar('0')));
                files->append(file);
            }
            ImageListViewModel model(1, nullptr);
            model.setImagesGeneratorFactory(std::make_unique<NoJobs>());
            // A model listens as the strips do: every report reaches a connected receiver.
            int reports = 0;
            QObject::connect(&model, &QAbstractItemModel::dataChanged, [&reports] { ++reports; });

            QElapsedTimer timer;
            timer.start();
            model.setModel(files);
            binds.push_back(timer.nsecsElapsed() / 1e6);

            timer.restart();
            model.enableAll(false);
            disables.push_back(timer.nsecsElapsed() / 1e6);
            if (reports != 2 * pictures) {
                std::fprintf(stderr, "expected %d reports, saw %d\n", 2 * pictures, reports);
                return 1;
            }
        }
        std::printf("picture_list_bind_%d_pictures %.1f ms\n", pictures, median(binds));
        std::printf("picture_list_disable_all_%d_pictures %.1f ms\n", pictures, median(disables));
    }
    std::fflush(stdout);
    return 0;
}
