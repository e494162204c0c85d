#pragma once

#include <QIntValidator>
#include <QValidator>

// Whole-number field validator that accepts the empty text.
class IntValidator : public QValidator
{
    Q_OBJECT

public:
    IntValidator(int bottom, int top, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

private:
    QIntValidator validator;
};
