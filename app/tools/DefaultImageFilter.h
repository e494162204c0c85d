#pragma once

#include "DefaultImageFilterValidator.h"
#include "data/Observer.h"
#include "gui/ImageFilter.h"

#include <QStringList>

#include <memory>

class PrintData;

// Turns the previewed picture into the whole white print page with the picture where the print carries it.
class DefaultImageFilter : public ImageFilter, public Observer<PrintData>
{
    Q_OBJECT

public:
    explicit DefaultImageFilter(QObject* parent);

    QImage transform(QImage const& image) override;
    bool isValid() const override;
    ErrorReport getErrors() const override;
    void setModel(std::shared_ptr<PrintData> const& model) override;

public slots:
    void update();

private:
    std::shared_ptr<PrintData> model;
    DefaultImageFilterValidator validator;
    // What the last picture could not be drawn for: the checks pass, yet the page it gives has no pixel to show.
    QStringList drawErrors;
};
