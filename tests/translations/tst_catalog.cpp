/*
 * Parses a Qt Linguist catalogue into a flat list of messages and checks that list in three
 * independent tests. Two of them read the checked-in file directly; the third runs lupdate on a
 * temporary copy and reads the result. Problems are mostly gathered in a string list and asserted
 * once at the end, so a single run reports them together.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {
struct Message
{
    QString context;
    QString source;
    bool numerus = false;
    QString type;
    // Holds one entry for an ordinary message and one per plural form for a numerus message.
    QStringList translations;
};

// Returns an empty list when the file cannot be opened; on malformed XML it warns and returns the
// messages read up to the error.
QList<Message> readCatalog(const QString& path, QString* language = nullptr)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("TS") && language) {
            *language = xml.attributes().value("language").toString();
        } else if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Starting afresh keeps the translations and type of the previous message from leaking
            // into this one.
            message = Message();
            message.context = context;
            message.numerus = xml.attributes().value("numerus") == QLatin1String("yes");
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The attributes must be read before the text, because reading the text moves the
            // reader off the start element.
            message.type = xml.attributes().value("type").toString();
            if (message.numerus) {
                while (xml.readNextStartElement())
                    message.translations << xml.readElementText();
            } else {
                message.translations << xml.readElementText();
            }
            // The message is stored here, so its source element has to come before its
            // translation.
            messages << message;
        }
    }
    if (xml.hasError())
        qWarning() << path << xml.errorString();
    return messages;
}

// Sorting and removing duplicates lets a translation reorder or repeat arguments: "%2: %1 %1" and
// "%1 %2" both give %1, %2. %L1 and %1 count as different.
QStringList placeholders(const QString& text)
{
    QStringList found;
    auto matches = QRegularExpression(R"(%(L?\d+|n))").globalMatch(text);
    while (matches.hasNext())
        found << matches.next().captured();
    found.sort();
    found.removeDuplicates();
    return found;
}

// A doubled ampersand is a literal one: "&Open" matches, "Save && Close" does not, nor does an
// ampersand followed by a space.
bool hasAccelerator(const QString& text)
{
    return QRegularExpression(R"((?<!&)&(?!&)\w)").match(text).hasMatch();
}

QString describe(const Message& message)
{
    return message.context + ": \"" + message.source + "\"";
}

const QString kCatalog = QStringLiteral(ONDRIX_SOURCE_DIR "/translations/ondrix_de.ts");
} // namespace

// The German catalogue: complete, and every translation still fits its source.
class CatalogTest : public QObject
{
    Q_OBJECT

private slots:
    void everyMessageIsFinished()
    {
        QString language;
        const QList<Message> messages = readCatalog(kCatalog, &language);
        // A catalogue that could not be read would otherwise leave the loop below with nothing to
        // check.
        QVERIFY(!messages.isEmpty());
        QCOMPARE(language, QString("de_DE"));
        QStringList open;
        for (const Message& message : messages) {
            if (!message.type.isEmpty() || message.translations.join(QString()).trimmed().isEmpty())
                open << describe(message) + (message.type.isEmpty() ? " (empty)" : " (" + message.type + ")");
        }
        QVERIFY2(open.isEmpty(), qPrintable("not translated:\n" + open.join('\n')));
    }

    void translationsKeepPlaceholdersAndAccelerators()
    {
        QStringList wrong;
        for (const Message& message : readCatalog(kCatalog)) {
            // German has two plural forms.
            if (message.numerus && message.translations.size() != 2)
                wrong << describe(message) + " needs a singular and a plural form";
            for (const QString& translation : message.translations) {
                if (placeholders(translation) != placeholders(message.source))
                    wrong << describe(message) + " -> \"" + translation + "\" changes the placeholders";
                if (hasAccelerator(translation) != hasAccelerator(message.source))
                    wrong << describe(message) + " -> \"" + translation + "\" changes the accelerator";
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }

    // Texts added to the sources since the catalogue was refreshed count as untranslated.
    void catalogCoversTheSources()
    {
        QTemporaryDir dir;
        // lupdate rewrites the file it is given, so it works on a copy that is deleted along with
        // dir.
        const QString copy = dir.filePath("ondrix_de.ts");
        QVERIFY(QFile::copy(kCatalog, copy));
        QStringList arguments{"-no-obsolete", "-locations", "none", "-silent"};
        for (const QString& folder : {"app", "panelor", "platform", "launcher", "cli"}) {
            if (QDir(ONDRIX_SOURCE_DIR).exists(folder))
                arguments << QDir(ONDRIX_SOURCE_DIR).filePath(folder);
        }
        arguments << "-ts" << copy;
        QProcess lupdate;
        // Merging the channels puts lupdate's error output into the failure message below.
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(ONDRIX_LUPDATE, arguments);
        QVERIFY(lupdate.waitForFinished(120000));
        QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());

        QStringList open;
        for (const Message& message : readCatalog(copy)) {
            // lupdate marks newly added texts as unfinished, which gives them a non-empty type.
            if (!message.type.isEmpty())
                open << describe(message);
        }
        QVERIFY2(open.isEmpty(), qPrintable("run `make translations` and translate:\n" + open.join('\n')));
        // With -no-obsolete, lupdate drops entries the sources no longer use, so a smaller count
        // in the copy reveals stale ones in the catalogue.
        QCOMPARE(readCatalog(copy).size(), readCatalog(kCatalog).size());
    }
};

ONDRIX_TEST_MAIN(CatalogTest)
#include "tst_catalog.moc"
