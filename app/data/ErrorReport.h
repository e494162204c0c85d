#pragma once

#include <QString>
#include <QStringList>

// Messages of a failed check, in check order, with an optional heading.
class ErrorReport
{
public:
    ErrorReport() = default;
    ErrorReport(QStringList const& errors, QString const& title) : errors(errors), title(title) {}

    QStringList errors;
    QString title;
};
