#pragma once

#include <QString>

// A version text such as "2.0.4" split into its numbered parts.
class Version
{
public:
    explicit Version(QString version);

    QString getMajorVersion() const { return m_major; }
    QString getMinorVersion() const { return m_minor; }
    QString getPatchVersion() const { return m_patch; }
    QString getFullVersion() const { return m_full; }
    // major.minor.patch; whatever followed the patch number is dropped.
    QString getStandardVersion() const;

private:
    QString m_major;
    QString m_minor;
    QString m_patch;
    QString m_full;
};
