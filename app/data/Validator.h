#pragma once

#include "ErrorReport.h"

// Second base of every validator (after QObject): validate() fills the report, the callers read it.
class Validator
{
public:
    virtual ~Validator();
    virtual bool isValid() const;
    virtual ErrorReport getErrors() const;
    virtual void validate() = 0;

protected:
    ErrorReport m_report;
};
