/*
 * Splits a version text at its first two dots; a text without them, such as "2.0", leaves the
 * parts empty and the standard version "..".
 */
#include "Version.h"

#include <QRegularExpression>

Version::Version(QString version) : m_full(version)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d*)\\.(\\d*)\\.(\\d*).*$"));
    const QRegularExpressionMatch match = pattern.match(version);
    if (match.hasMatch()) {
        m_major = match.captured(1);
        m_minor = match.captured(2);
        m_patch = match.captured(3);
    }
}

QString Version::getStandardVersion() const
{
    return m_major + "." + m_minor + "." + m_patch;
}
