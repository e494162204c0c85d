#pragma once

#include <QObject>

// Signal hub of the 3D simulation shared by the window, the commands and the viewport:
// the commands ask, the window and the viewport act.
class SimulationController : public QObject
{
    Q_OBJECT

public:
    explicit SimulationController(QObject* parent = nullptr);

signals:
    void init();
    void create();
    void reset();
    void pause(bool paused);
};
