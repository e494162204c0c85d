/*
 * Delegates to an inner QDoubleValidator set to standard notation, so exponents such as 1e3 are
 * refused; the empty text is answered before reaching it.
 */
#include "DoubleValidator.h"

DoubleValidator::DoubleValidator(double bottom, double top, int decimals, QObject* parent) : QValidator(parent)
{
    validator.setNotation(QDoubleValidator::StandardNotation);
    validator.setBottom(bottom);
    validator.setTop(top);
    validator.setDecimals(decimals);
}

QValidator::State DoubleValidator::validate(QString& input, int& pos) const
{
    if (input.isEmpty())
        return Acceptable;
    return validator.validate(input, pos);
}
