/*
 * Connects numeric line edits with record texts: input is validated and stored in record form, and
 * numbers or results are turned back into display text.
 */
#include "CalculatorFields.h"

#include "DoubleValidator.h"
#include "FieldText.h"

#include <QLineEdit>

#include <cmath>

namespace CalculatorFields {
namespace {
constexpr int MAX_FIELD_LENGTH = 10;
constexpr int DECIMALS = 5;
} // namespace

void setUpField(QWidget* form, QLineEdit* field, double top, const char* bottomText, const char* topText,
                std::function<void(QString const&)> store)
{
    field->setValidator(new DoubleValidator(0, top, DECIMALS, form));
    field->setPlaceholderText(FieldText::rangePlaceholder(QLatin1String(bottomText), QLatin1String(topText)));
    field->setMaxLength(MAX_FIELD_LENGTH);
    // With the form as context, the connection ends when the form is destroyed, so store is not
    // called for a dead form.
    QObject::connect(field, &QLineEdit::editingFinished, form,
                     [field, store = std::move(store)] { store(FieldText::toRecordText(field->text())); });
}

double recordNumber(QString const& text)
{
    // toDouble gives 0 for an empty text or one that is not a number.
    return text.toDouble();
}

QString resultText(double value, std::initializer_list<QString> inputs)
{
    // The inputs are checked on their own because a bad one can still yield a finite result: 5
    // divided by "inf" is 0 and would show as "0.00".
    for (QString const& input : inputs)
        if (!std::isfinite(recordNumber(input)))
            return QStringLiteral("-");
    if (!std::isfinite(value))
        return QStringLiteral("-");
    return QString::number(value, 'f', 2);
}

void showText(QLineEdit* field, QString const& text)
{
    field->setText(FieldText::toFieldText(text));
}
} // namespace CalculatorFields
