/*
 * Swaps decimal points character by character without parsing: under a decimal-comma locale "1.5"
 * is shown as "1,5" and recorded as "1.5".
 */
#include "FieldText.h"

#include <QLocale>

namespace FieldText
{
QString toRecordText(QString text)
{
    return text.replace(QLocale().decimalPoint(), QLatin1Char('.'));
}

QString toFieldText(QString text)
{
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

QString rangePlaceholder(QString const& bottom, QString const& top)
{
    return QStringLiteral("%1 - %2").arg(bottom, top);
}
} // namespace FieldText
