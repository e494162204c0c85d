// The preview tools on the GUI thread: the page filter's transform of a 2000 x 1500 preview picture and
// the bandings, margins and depth-tool paints over an 1800 x 1000 view, median of several runs.
#include "data/FileData.h"
#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "data/SimulationData.h"
#include "gui/ImageWidget.h"
#include "tools/BandingsToolPlugin.h"
#include "tools/DefaultImageFilter.h"
#include "tools/DepthToolPlugin.h"
#include "tools/MarginsPlugin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {
// Times each run with its own clock and takes the middle of the sorted times, index 7 of 15 or 4
// of 9, so a single slow run does not shift the result. It needs at least one run.
double medianMs(int runs, std::function<void()> const& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Builds a project with ten picture paths, a fixed height of 60 and fixed simulation values;
// callers vary only what changes the amount of painting.
std::shared_ptr<ProjectData> project(QString const& pitch, QString const& resolution, QString const& width,
                                     QString const& margin, bool outside)
{
    auto result = std::make_shared<ProjectData>();
    // Refers into the project, so it is valid only as long as result lives.
    PrintData& print = *result->print();
    print.setOpticalPitch(pitch);
    print.setHorizontalResolution(resolution);
    print.setVerticalResolution(resolution);
    print.setWidth(width);
    print.setHeight("60");
    print.setMarginWidth(margin);
    print.setMarginHeight(margin);
    print.setMarginsPosition(outside ? MarginsPosition::OUTSIDE : MarginsPosition::INSIDE);
    result->simulation()->setInterlacingDistance("20");
    result->simulation()->setAngleOfView("30");
    for (int i = 0; i < 10; ++i) {
        auto file = std::make_shared<FileData>();
        file->setFilePath(QString("/pictures/%1.png").arg(i));
        print.image()->files()->append(file);
    }
    return result;
}

// One paint of the view with the given plug-in enabled over it.
double paintMs(ImageWidgetPlugin* plugin, ImageWidget& view)
{
    plugin->setImageWidget(&view);
    view.addPlugin(plugin);
    plugin->setEnabled(true);
    // Rendering into an image paints at once, while update() would only schedule it. The image is
    // made once, outside the timed runs.
    QImage target(view.size(), QImage::Format_RGB32);
    double const ms = medianMs(15, [&] { view.render(&target); });
    // Plug-ins stay added to the view, so each is switched off again before the next one is
    // measured.
    plugin->setEnabled(false);
    return ms;
}
} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built and regardless of the environment, so painting never
    // depends on a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QImage source(2000, 1500, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));

    // Used three times: by the filter, the margins and the depth tool.
    auto page = project("60", "720", "24", "1", true);
    DefaultImageFilter filter(nullptr);
    filter.setModel(page->print());
    std::printf("filter_transform_2000x1500 %.2f ms\n", medianMs(9, [&] { filter.transform(source); }));

    ImageWidget view(nullptr);
    view.setAlignment(Qt::AlignCenter);
    view.resize(1800, 1000);
    // Smaller than the 1800 x 1000 view, so the centred picture leaves 200 pixels across and 100
    // down.
    QPixmap pixmap(1600, 900);
    pixmap.fill(Qt::white);
    view.setPixmap(pixmap);
    // The base line for the tools, so it must run before any plug-in is added. Here each run also
    // includes making the target image.
    std::printf("view_without_tools %.2f ms\n", medianMs(15, [&] {
                    QImage target(view.size(), QImage::Format_RGB32);
                    view.render(&target);
                }));

    // Worst case of the bandings: a million bands of 0.002 inch on a 2098 inch page.
    auto worst = project("1000", "1500", "100", "999", true);
    // Margins outside add to the width: 100 + 2 * 999 = 2098 inches, and at 0.002 inch each that
    // makes 1,049,000 bands.
    auto* worstBands = new BandingsToolPlugin(nullptr);
    worstBands->setModel(worst->print());
    std::printf("bandings_paint_worst_case %.2f ms\n", paintMs(worstBands, view));

    // Many visible bands: 0.2 inch bands on a 100 inch page, 3.2 pixels each.
    auto many = project("60.5", "600", "100", "", false);
    // 100 / 0.2 gives 500 bands, and the pixmap's 1600 pixels divided by 500 give the 3.2 pixels.
    auto* manyBands = new BandingsToolPlugin(nullptr);
    manyBands->setModel(many->print());
    std::printf("bandings_paint_500_bands %.2f ms\n", paintMs(manyBands, view));

    auto* margins = new MarginsPlugin(nullptr);
    margins->setModel(page->print());
    std::printf("margins_paint %.2f ms\n", paintMs(margins, view));

    auto* depth = new DepthToolPlugin(nullptr);
    // Takes the whole project, where the other tools take only its print data.
    depth->setModel(page);
    // Switched on so that the ruler is part of the measured paint.
    depth->setRulerEnabled(true);
    std::printf("depth_tool_paint %.2f ms\n", paintMs(depth, view));
    return 0;
}
