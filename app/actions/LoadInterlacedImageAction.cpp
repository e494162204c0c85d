/*
 * Asks for a PNG and stores its name as the input image of the simulation data last given to
 * setModel. It keeps only the file name; the picture is not opened or checked here.
 */
#include "LoadInterlacedImageAction.h"

#include "Config.h"
#include "FileUtils.h"
#include "SettingsKeys.h"
#include "data/SimulationData.h"

#include <QIcon>

LoadInterlacedImageAction::LoadInterlacedImageAction(QWidget* parent) : QAction(parent)
{
    setIcon(QIcon::fromTheme("load-interlaced-image"));
    setText(tr("Load interlaced image..."));
    setStatusTip(tr("Load interlaced image"));
    connect(this, &QAction::triggered, this, &LoadInterlacedImageAction::execute);
}

void LoadInterlacedImageAction::setModel(std::shared_ptr<SimulationData> const& simulation)
{
    m_simulation = simulation;
}

void LoadInterlacedImageAction::execute()
{
    // A project loaded while the file dialog is open does not receive the image.
    const std::shared_ptr<SimulationData> simulation = m_simulation;
    // Tested before the dialog opens, so the user is not asked for a file that has nowhere to go.
    if (!simulation)
        return;
    const QString filter = tr("Image (*.png)");
    const QString file = FileUtils::getOpenFile(parentWidget(), tr("Load interlaced image"), Config::getSettingsFile(),
                                                SettingsKeys::LAST_OPEN_DIR, filter, filter, {});
    // An empty name means the dialog was cancelled, and the present image then stays.
    if (!file.isEmpty())
        simulation->setInputImageFileName(file);
}
