#pragma once

#include <QDoubleValidator>
#include <QValidator>

// Numeric field validator that, unlike the toolkit's own, accepts the empty text:
// an empty field is left for the project's validators to report as missing.
class DoubleValidator : public QValidator
{
    Q_OBJECT

public:
    DoubleValidator(double bottom, double top, int decimals, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

private:
    QDoubleValidator validator;
};
