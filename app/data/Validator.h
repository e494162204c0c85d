#pragma once

#include "ErrorReport.h"

#include <QString>

// Second base of every validator (after QObject): validate() fills the report, the callers read it.
class Validator
{
public:
    virtual ~Validator();
    virtual bool isValid() const;
    virtual ErrorReport getErrors() const;
    virtual void validate() = 0;

protected:
    // At most one message per field: empty, not a (finite) number, or outside [min, max] (both ends allowed).
    // True when the field passed.
    bool checkNumber(QString const& text, double min, double max, QString const& mandatory, QString const& notANumber,
                     QString const& outOfRange);
    // The same with the text read as a base-10 integer.
    bool checkInteger(QString const& text, int min, int max, QString const& mandatory, QString const& notANumber,
                      QString const& outOfRange);
    // Parses a number with "." as decimal point; "nan" and "inf" are no numbers.
    static bool parseNumber(QString const& text, double* value);
    // The bound 0.5 as the user's locale writes it.
    static QString halfBound();

    ErrorReport m_report;
};
