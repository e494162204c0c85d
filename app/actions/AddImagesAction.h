#pragma once

#include "AbstractImagesAction.h"

#include <memory>

// "Add images...": appends to the picture sequence with the pictures the user
// picks.
class AddImagesAction : public AbstractImagesAction
{
    Q_OBJECT

public:
    explicit AddImagesAction(QWidget* parent);

    void setModel(std::shared_ptr<PrintData> const& print) override;

public slots:
    void execute();

private:
    std::shared_ptr<PrintData> m_print;
};
