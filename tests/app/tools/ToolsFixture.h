#pragma once

#include "data/FileData.h"
#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "data/SimulationData.h"
#include "gui/ImageWidget.h"
#include "gui/ImageWidgetPlugin.h"

#include <QImage>
#include <QPixmap>

#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

// The print and scene values the preview tools read.
struct ToolSetup
{
    QString pitch = "60";
    QString horizontal = "720";
    QString width = "10";
    QString height = "5";
    QString marginWidth;
    QString marginHeight;
    bool outside = false;
    bool crop = false;
    QString distance = "20";
    QString angle = "30";
    int pictures = 10;
};
Q_DECLARE_METATYPE(ToolSetup)

// One row of a message table: the default setup changed by change, and the messages expected for it.
inline void addToolRow(char const* name, std::function<void(ToolSetup&)> const& change, QStringList const& expected)
{
    ToolSetup setup;
    change(setup);
    QTest::newRow(name) << setup << expected;
}

inline std::shared_ptr<ProjectData> makeToolProject(ToolSetup const& setup)
{
    auto project = std::make_shared<ProjectData>();
    PrintData& print = *project->print();
    print.setOpticalPitch(setup.pitch);
    print.setHorizontalResolution(setup.horizontal);
    print.setVerticalResolution(setup.horizontal);
    print.setWidth(setup.width);
    print.setHeight(setup.height);
    print.setMarginWidth(setup.marginWidth);
    print.setMarginHeight(setup.marginHeight);
    print.setMarginsPosition(setup.outside ? MarginsPosition::OUTSIDE : MarginsPosition::INSIDE);
    print.setLayoutOption(setup.crop ? LayoutOption::CROP : LayoutOption::FIT);
    project->simulation()->setInterlacingDistance(setup.distance);
    project->simulation()->setAngleOfView(setup.angle);
    for (int i = 0; i < setup.pictures; ++i) {
        auto file = std::make_shared<FileData>();
        file->setFilePath(QString("/pictures/%1.png").arg(i));
        print.image()->files()->append(file);
    }
    return project;
}

// An image widget of 1000 x 500 showing a white 800 x 400 pixmap, centred, as the previews do.
inline std::unique_ptr<ImageWidget> makeImageWidget(QSize const& widget = QSize(1000, 500),
                                                    QSize const& pixmap = QSize(800, 400))
{
    auto view = std::make_unique<ImageWidget>(nullptr);
    view->setAlignment(Qt::AlignCenter);
    view->resize(widget);
    QPixmap page(pixmap);
    page.fill(Qt::white);
    view->setPixmap(page);
    return view;
}

inline void attach(ImageWidget& view, ImageWidgetPlugin* plugin)
{
    plugin->setImageWidget(&view);
    view.addPlugin(plugin);
}

// What the widget shows, plug-ins included; also records its viewport for the tools.
inline QImage shot(ImageWidget& view)
{
    QImage image(view.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    view.render(&image);
    return image;
}
