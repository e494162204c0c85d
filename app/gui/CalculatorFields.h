#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

class QLineEdit;
class QWidget;

// What the two calculator forms share: their numeric input fields and how record texts and
// results are shown.
namespace CalculatorFields {
// A DoubleValidator from 0 to top with 5 decimals, the "bottom - top" placeholder, at most 10
// characters; a finished edit hands store the text with "." as decimal point.
void setUpField(QWidget* form, QLineEdit* field, double top, const char* bottomText, const char* topText,
                std::function<void(QString const&)> store);
// A record's number, "." as decimal point; 0 when empty or not a number.
double recordNumber(QString const& text);
// A result with 2 decimals, or "-" when it, or a record text it came from ("nan", "inf"), is not a finite number.
QString resultText(double value, std::initializer_list<QString> inputs);
// A record's text or a result, "." shown as the locale's decimal point.
void showText(QLineEdit* field, QString const& text);
} // namespace CalculatorFields
