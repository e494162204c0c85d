#pragma once

#include "ErrorReport.h"

#include <QString>

class PrintData;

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
    // Both print resolutions, in dpi, with the same bounds and messages on every form.
    void checkResolutions(QString const& horizontal, QString const& vertical);
    // Optical pitch, both resolutions, width and height of a print, in this order. The interlacing
    // check words the height's not-a-number message differently, so the caller gives it.
    void checkPrintValues(PrintData const& print, QString const& heightNotANumber);
    // Both optional margins: empty passes, otherwise a finite number of at least 0.
    void checkMargins(PrintData const& print);
    // Inside margins must leave the picture some area; run once the values themselves passed.
    void checkPageRoom(PrintData const& print);
    // The margins, then the page's room when the width and height (sizesPassed) and the margins passed: the page a
    // tool draws on is the page the interlacing job prints.
    void checkMarginsAndRoom(PrintData const& print, bool sizesPassed);
    // Parses a number with "." as decimal point; "nan" and "inf" are no numbers.
    static bool parseNumber(QString const& text, double* value);
    // The bound 0.5 as the user's locale writes it.
    static QString halfBound();

    ErrorReport m_report;
};
