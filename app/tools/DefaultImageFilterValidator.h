#pragma once

#include "data/Validator.h"

#include <QObject>

#include <memory>

class PrintData;

// Whether the print page can be drawn: width, height and the margins, checked only while pictures are loaded.
class DefaultImageFilterValidator : public QObject, public Validator
{
    Q_OBJECT

public:
    explicit DefaultImageFilterValidator(QObject* parent);

    void setModel(std::shared_ptr<PrintData> const& model);
    void validate() override;

private:
    std::shared_ptr<PrintData> model;
};
