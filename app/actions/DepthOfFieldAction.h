#pragma once

#include "data/Observer.h"

#include <QAction>

#include <memory>

class DepthOfFieldData;

// "Depth of field...": the lenticular depth-of-field calculator on the project's record; the values typed stay in the
// project. No meta-object of its own: its texts are translated in the context QAction (spelled out for lupdate).
class DepthOfFieldAction : public QAction, public Observer<DepthOfFieldData>
{
public:
    explicit DepthOfFieldAction(QWidget* parent = nullptr);

    void setModel(std::shared_ptr<DepthOfFieldData> const& model) override;
    void execute();

private:
    std::shared_ptr<DepthOfFieldData> model;
};
