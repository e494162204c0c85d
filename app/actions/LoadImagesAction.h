#pragma once

#include "AbstractImagesAction.h"

#include <memory>

// "Load images...": replaces the picture sequence with the pictures the user
// picks.
class LoadImagesAction : public AbstractImagesAction
{
    Q_OBJECT

public:
    explicit LoadImagesAction(QWidget* parent);

    void setModel(std::shared_ptr<PrintData> const& print) override;

public slots:
    void execute();

private:
    std::shared_ptr<PrintData> m_print;
};
