#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

// A translation of one context, as a translator would make it from the class's texts: every text of that
// context gets a prefix (placeholders kept), texts of other contexts stay untranslated. Installed while it lives.
class ContextTranslator : public QTranslator
{
public:
    ContextTranslator(QString context, QString prefix) : m_context(std::move(context)), m_prefix(std::move(prefix))
    {
        QCoreApplication::installTranslator(this);
    }
    ~ContextTranslator() override { QCoreApplication::removeTranslator(this); }

    QString translate(char const* context, char const* sourceText, char const* = nullptr, int = -1) const override
    {
        if (QString::fromUtf8(context) != m_context)
            return QString();
        return m_prefix + QString::fromUtf8(sourceText);
    }
    bool isEmpty() const override { return false; }

private:
    QString m_context;
    QString m_prefix;
};
