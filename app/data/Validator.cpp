#include "Validator.h"

#include "PrintData.h"

#include <QLocale>
#include <QObject>

#include <cmath>

namespace {
// At most one message: the first of empty, not parsed, outside [min, max].
template <typename T, typename Parse>
bool checkField(QStringList& errors, QString const& text, T min, T max, Parse parse, QString const& mandatory,
                QString const& notANumber, QString const& outOfRange)
{
    if (text.isEmpty()) {
        errors << mandatory;
        return false;
    }
    T value{};
    if (!parse(text, &value)) {
        errors << notANumber;
        return false;
    }
    if (value < min || value > max) {
        errors << outOfRange;
        return false;
    }
    return true;
}
} // namespace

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
    return checkField(m_report.errors, text, min, max, &Validator::parseNumber, mandatory, notANumber, outOfRange);
}

bool Validator::checkInteger(QString const& text, int min, int max, QString const& mandatory, QString const& notANumber,
                             QString const& outOfRange)
{
    auto parseInteger = [](QString const& field, int* value) {
        bool ok = false;
        *value = field.toInt(&ok, 10);
        return ok;
    };
    return checkField(m_report.errors, text, min, max, parseInteger, mandatory, notANumber, outOfRange);
}

void Validator::checkResolutions(QString const& horizontal, QString const& vertical)
{
    checkNumber(horizontal, 10, 10353, QObject::tr("Horizontal resolution is mandatory."),
                QObject::tr("Horizontal resolution is not a number."),
                QObject::tr("Horizontal resolution must be between 10 and 10353."));
    checkNumber(vertical, 10, 10353, QObject::tr("Vertical resolution is mandatory."),
                QObject::tr("Vertical resolution is not a number."),
                QObject::tr("Vertical resolution must be between 10 and 10353."));
}

void Validator::checkPrintValues(PrintData const& print, QString const& heightNotANumber)
{
    checkNumber(print.opticalPitch(), 1, 1000, QObject::tr("Optical pitch is mandatory."),
                QObject::tr("Optical pitch is not a number."),
                QObject::tr("Optical pitch must be between 1 and 1000."));
    checkResolutions(print.horizontalResolution(), print.verticalResolution());
    checkNumber(print.width(), 0.5, 100, QObject::tr("Width is mandatory."), QObject::tr("Width is not a number."),
                QObject::tr("Width must be between %1 and 100.").arg(halfBound()));
    checkNumber(print.height(), 0.5, 100, QObject::tr("Height is mandatory."), heightNotANumber,
                QObject::tr("Height must be between %1 and 100.").arg(halfBound()));
}
