#pragma once

#include "data/Observer.h"

#include <QAction>

#include <memory>

class StereoBaseData;

// "Stereo base...": the stereo-base calculator on the project's record; the values typed stay in the project.
// No meta-object of its own: its texts are translated in the context QAction (spelled out for lupdate).
class StereoBaseAction : public QAction, public Observer<StereoBaseData>
{
public:
    explicit StereoBaseAction(QWidget* parent = nullptr);

    void setModel(std::shared_ptr<StereoBaseData> const& model) override;
    void execute();

private:
    std::shared_ptr<StereoBaseData> model;
};
