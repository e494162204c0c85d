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
    if (!m_simulation)
        return;
    const QString filter = tr("Image (*.png)");
    const QString file = FileUtils::getOpenFile(parentWidget(), tr("Load interlaced image"), Config::getSettingsFile(),
                                                SettingsKeys::LAST_OPEN_DIR, filter, filter, {});
    if (!file.isEmpty())
        m_simulation->setInputImageFileName(file);
}
