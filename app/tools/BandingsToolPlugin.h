#pragma once

#include "BandingsToolValidator.h"
#include "data/Observer.h"
#include "gui/ImageWidgetPlugin.h"

#include <memory>

class PrintData;

// Shades the page in alternating vertical bands one banding period wide: where the printer's pixel grid
// and the lens grid come back into the same alignment.
class BandingsToolPlugin : public ImageWidgetPlugin, public Observer<PrintData>
{
    Q_OBJECT

public:
    explicit BandingsToolPlugin(QObject* parent);

    void paint(QPaintEvent* event) override;
    bool isValid() const override;
    ErrorReport getErrors() const override;
    void setModel(std::shared_ptr<PrintData> const& model) override;

    QAction* action() const { return toolAction; }

public slots:
    void reset();

private:
    std::shared_ptr<PrintData> model;
    BandingsToolValidator validator;
    QAction* toolAction;
};
