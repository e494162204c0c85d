#pragma once

#include "DefaultImageFilterValidator.h"
#include "data/Observer.h"
#include "gui/ImageWidgetPlugin.h"

#include <memory>

class PrintData;

// Hatches the margins of the page picture, outlines the page and its content and marks the content's
// edges and centre with red guide lines.
class MarginsPlugin : public ImageWidgetPlugin, public Observer<PrintData>
{
    Q_OBJECT

public:
    explicit MarginsPlugin(QObject* parent);

    void paint(QPaintEvent* event) override;
    bool isValid() const override;
    ErrorReport getErrors() const override;
    void setModel(std::shared_ptr<PrintData> const& model) override;

public slots:
    void reset();

private:
    std::shared_ptr<PrintData> model;
    DefaultImageFilterValidator validator;
};
