#include "Validator.h"

Validator::~Validator() = default;

bool Validator::isValid() const
{
    return m_report.errors.isEmpty();
}

ErrorReport Validator::getErrors() const
{
    return m_report;
}
