#include "Validator.h"

#include <QLocale>

#include <cmath>

Validator::~Validator() = default;

bool Validator::isValid() const
{
    return m_report.errors.isEmpty();
}

ErrorReport Validator::getErrors() const
{
    return m_report;
}

bool Validator::parseNumber(QString const& text, double* value)
{
    bool ok = false;
    double const parsed = text.toDouble(&ok);
    // QString::toDouble accepts "nan" and "inf", which would pass every range check.
    if (!ok || !std::isfinite(parsed)) {
        return false;
    }
    *value = parsed;
    return true;
}

QString Validator::halfBound()
{
    return QString("0.5").replace('.', QLocale().decimalPoint());
}

bool Validator::checkNumber(QString const& text, double min, double max, QString const& mandatory,
                            QString const& notANumber, QString const& outOfRange)
{
    if (text.isEmpty()) {
        m_report.errors << mandatory;
        return false;
    }
    double value = 0.0;
    if (!parseNumber(text, &value)) {
        m_report.errors << notANumber;
        return false;
    }
    if (value < min || value > max) {
        m_report.errors << outOfRange;
        return false;
    }
    return true;
}

bool Validator::checkInteger(QString const& text, int min, int max, QString const& mandatory, QString const& notANumber,
                             QString const& outOfRange)
{
    if (text.isEmpty()) {
        m_report.errors << mandatory;
        return false;
    }
    bool ok = false;
    int const value = text.toInt(&ok, 10);
    if (!ok) {
        m_report.errors << notANumber;
        return false;
    }
    if (value < min || value > max) {
        m_report.errors << outOfRange;
        return false;
    }
    return true;
}
