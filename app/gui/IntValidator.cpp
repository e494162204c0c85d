/*
 * Accepts the empty text itself and leaves any other text to a QIntValidator holding the range.
 */
#include "IntValidator.h"

IntValidator::IntValidator(int bottom, int top, QObject* parent) : QValidator(parent)
{
    validator.setBottom(bottom);
    validator.setTop(top);
}

QValidator::State IntValidator::validate(QString& input, int& pos) const
{
    if (input.isEmpty())
        return Acceptable;
    return validator.validate(input, pos);
}
