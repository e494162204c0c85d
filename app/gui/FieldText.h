#pragma once

#include <QString>

// Records keep "." as decimal point; fields show the default locale's, asked afresh each time.
namespace FieldText
{
QString toRecordText(QString text);
QString toFieldText(QString text);
// Placeholder of a field with an accepted range, "bottom - top".
QString rangePlaceholder(QString const& bottom, QString const& top);
} // namespace FieldText
