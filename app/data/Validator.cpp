/*
 * Turns form texts into error messages for the validators that derive from Validator. A validate()
 * such as SimulationDataValidator's clears the report and calls the check methods, which append to
 * it; isValid() and getErrors() only read the result. The single-field number checks meet in
 * checkField, which is given the parser to use. The page check computes a layout from the print's
 * values, so it has to come after their own checks, an order that checkMarginsAndRoom keeps.
 */
#include "Validator.h"

#include "LayoutUtils.h"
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
    // Empty comes first because the parser would refuse it too, and the user would read "not a
    // number" instead of "mandatory".
    if (text.isEmpty()) {
        errors << mandatory;
        return false;
    }
    T value{};
    if (!parse(text, &value)) {
        errors << notANumber;
        return false;
    }
    // Written so that a value comparing with neither bound (NaN) fails too.
    if (!(value >= min && value <= max)) {
        errors << outOfRange;
        return false;
    }
    return true;
}
} // namespace

Validator::~Validator() = default;

// Speaks of the errors collected so far; it starts no check itself.
bool Validator::isValid() const
{
    return m_report.errors.isEmpty();
}

ErrorReport Validator::getErrors() const
{
    return m_report;
}

// Writes *value only on success, so the caller's variable otherwise keeps its start value. "1e3"
// is accepted as 1000, while "1,5" is refused in every locale.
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

// Meant for message texts: a locale with a decimal comma gets "0,5".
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
    // toInt refuses fractions and overflow, so "12.5" and "3000000000" both count as not a number.
    // With base 10 fixed, "010" reads as 10, not as octal 8.
    auto parseInteger = [](QString const& field, int* value) {
        bool ok = false;
        *value = field.toInt(&ok, 10);
        return ok;
    };
    return checkField(m_report.errors, text, min, max, parseInteger, mandatory, notANumber, outOfRange);
}

// Fractions are allowed: 300.5 passes, 9.9 and 10353.5 do not.
void Validator::checkResolutions(QString const& horizontal, QString const& vertical)
{
    checkNumber(horizontal, 10, 10353, QObject::tr("Horizontal resolution is mandatory."),
                QObject::tr("Horizontal resolution is not a number."),
                QObject::tr("Horizontal resolution must be between 10 and 10353."));
    checkNumber(vertical, 10, 10353, QObject::tr("Vertical resolution is mandatory."),
                QObject::tr("Vertical resolution is not a number."),
                QObject::tr("Vertical resolution must be between 10 and 10353."));
}

// Each field is checked whatever the others gave, so one call can add up to five messages. Nothing
// is returned; a caller can compare the error count before and after to learn the outcome.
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

void Validator::checkMargins(PrintData const& print)
{
    auto checkMargin = [this](QString const& text, QString const& notANumber, QString const& negative) {
        if (text.isEmpty()) {
            return;
        }
        double margin = 0.0;
        if (!parseNumber(text, &margin)) {
            m_report.errors << notANumber;
        } else if (!(margin >= 0)) {
            m_report.errors << negative;
        }
    };
    // A negative margin would shrink an outside page to nothing or slip past the pixel limits.
    checkMargin(print.marginWidth(), QObject::tr("Margin left/right is not a number."),
                QObject::tr("Margin left/right must not be negative."));
    checkMargin(print.marginHeight(), QObject::tr("Margin top/bottom is not a number."),
                QObject::tr("Margin top/bottom must not be negative."));
}

void Validator::checkMarginsAndRoom(PrintData const& print, bool sizesPassed)
{
    // The report may already hold errors of other fields, so the count is compared with its
    // earlier value, not with zero. With 2 errors before, a bad left/right margin makes 3 and the
    // page check is skipped.
    int const before = m_report.errors.size();
    checkMargins(print);
    if (sizesPassed && m_report.errors.size() == before)
        checkPageRoom(print);
}

void Validator::checkPageRoom(PrintData const& print)
{
    // Only inside margins take space from the picture, so outside ones cannot use it up.
    if (print.marginsPosition().value() == MarginsPosition::OUTSIDE.value()) {
        return;
    }
    PageLayout const layout = LayoutUtils::convert(print);
    // The margin counts twice, once per side, and a remainder of exactly 0 fails: a total width of
    // 10 with margins of 5 leaves nothing, while margins of 4 leave 2. The negated test makes NaN
    // fail too.
    if (!(layout.getTotalWidth() - 2 * layout.getMarginWidth() > 0)) {
        m_report.errors << QObject::tr("Margin left/right leaves no room for the image.");
    }
    if (!(layout.getTotalHeight() - 2 * layout.getMarginHeight() > 0)) {
        m_report.errors << QObject::tr("Margin top/bottom leaves no room for the image.");
    }
}
