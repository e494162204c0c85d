#pragma once

#include "data/Observer.h"

#include <QAction>

#include <memory>

class SimulationData;

// "Load interlaced image...": picks the PNG that the simulation shows behind
// the lenses.
class LoadInterlacedImageAction : public QAction, public Observer<SimulationData>
{
    Q_OBJECT

public:
    explicit LoadInterlacedImageAction(QWidget* parent);

    void setModel(std::shared_ptr<SimulationData> const& simulation) override;

public slots:
    void execute();

private:
    std::shared_ptr<SimulationData> m_simulation;
};
