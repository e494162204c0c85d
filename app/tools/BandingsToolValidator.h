#pragma once

#include "data/Validator.h"

#include <QObject>

#include <memory>

class PrintData;

// Whether the bandings can be computed: pitch, horizontal resolution, width and the margins around it.
class BandingsToolValidator : public QObject, public Validator
{
    Q_OBJECT

public:
    explicit BandingsToolValidator(QObject* parent);

    void setModel(std::shared_ptr<PrintData> const& model);
    void validate() override;

private:
    std::shared_ptr<PrintData> model;
};
