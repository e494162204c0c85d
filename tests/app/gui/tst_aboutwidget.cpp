/*
 * Checks what the about window shows right after it is built: the tab picked by the type passed
 * in, the version label, link and picture, and the agreement text with its version numbers filled
 * in. Child widgets are found by object name, so those names are part of what is tested. The
 * default locale is shared between tests; the agreement test changes it and puts it back.
 */
#include "TestSupport.h"

#include "gui/AboutWidget.h"

#include <QLabel>
#include <QLocale>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>

class AboutWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void typeChoosesTheTab_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("tab");
        QTest::newRow("ABOUT") << int(AboutWidget::ABOUT) << "creditsTab";
        QTest::newRow("AGREEMENT is 2 but opens the second of two tabs") << int(AboutWidget::AGREEMENT) << "licenceTab";
    }

    void typeChoosesTheTab()
    {
        QFETCH(int, type);
        QFETCH(QString, tab);
        // The type travels as an int, which Qt Test can store in a column without registering the
        // enum, and is turned back here.
        AboutWidget form{AboutWidget::Type(type)};
        auto* tabs = form.findChild<QTabWidget*>("tabWidget");
        // With exactly two tabs, 1 minus the current index is the other tab: 1 becomes 0 and 0
        // becomes 1.
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QString("About"));
        QCOMPARE(tabs->tabText(1), QString("Licence"));
        QCOMPARE(tabs->currentWidget()->objectName(), tab);
        // Switching afterwards is free.
        tabs->setCurrentIndex(1 - tabs->currentIndex());
        QVERIFY(tabs->currentWidget()->objectName() != tab);
    }

    void versionDateAndPicture()
    {
        AboutWidget form(AboutWidget::ABOUT);
        QCOMPARE(form.size(), QSize(543, 391));
        auto* version = form.findChild<QLabel*>("topLeftLabel");
        QCOMPARE(version->text(), QString("Version: 2.0.4<br/>Date: 2020-09-01"));
        QCOMPARE(version->textFormat(), Qt::RichText);
        auto* link = form.findChild<QLabel*>("topRightLabel");
        QVERIFY(link->text().startsWith("<a href=\"https://"));
        QVERIFY(link->openExternalLinks());
        QCOMPARE(link->textInteractionFlags(), Qt::LinksAccessibleByMouse);
        auto* splash = form.findChild<QLabel*>("splashImageLabel");
        // A failed QVERIFY leaves the function, so a label without a picture stops here and the
        // null pointer is not followed in the next line.
        QVERIFY(splash->pixmap());
        QCOMPARE(splash->pixmap()->size(), QSize(509, 330));
        QVERIFY(!splash->hasScaledContents());
    }

    void agreementIsFilledIn_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << "en_GB"
                                 << "End-User Licence Agreement";
        QTest::newRow("German") << "de_DE"
                                << "Endbenutzer-Lizenzvertrag";
        QTest::newRow("a language without its own falls back to English") << "fr_FR"
                                                                          << "End-User Licence Agreement";
    }

    // Version 2.0.4: the heading names 2.0 and the updates clause 2.x.x; no placeholder is left.
    void agreementIsFilledIn()
    {
        QFETCH(QString, locale);
        QFETCH(QString, title);
        // A default-constructed QLocale takes the default in force, so it has to be made before
        // setDefault().
        const QLocale saved;
        QLocale::setDefault(QLocale(locale));
        AboutWidget form(AboutWidget::AGREEMENT);
        // Put back before the first check, since a failing check returns at once and would leave
        // the row's locale to later tests. The agreement therefore has to be chosen while the form
        // is built.
        QLocale::setDefault(saved);
        auto* agreement = form.findChild<QTextEdit*>("eulaField");
        QVERIFY(agreement->isReadOnly());
        const QString text = agreement->toPlainText();
        // The trailing space matters: it makes sure the heading stops at 2.0, as Ondrix 2.0.4
        // would not match.
        QVERIFY2(text.contains("Ondrix 2.0 "), qPrintable(text.left(200)));
        QVERIFY(text.contains("Ondrix 2.x.x"));
        QVERIFY(!text.contains("${"));
        QVERIFY2(text.contains(title), qPrintable(text.left(200)));
    }

    void placeholders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("filled");
        QTest::newRow("both") << "v${majorVersion}.${minorVersion}"
                              << "v3.7";
        QTest::newRow("several times") << "${majorVersion}-${majorVersion}-${minorVersion}${minorVersion}"
                                       << "3-3-77";
        QTest::newRow("another letter case stays") << "${MajorVersion}.${minorversion}"
                                                   << "${MajorVersion}.${minorversion}";
        QTest::newRow("patch is no placeholder") << "${patchVersion}"
                                                 << "${patchVersion}";
    }

    void placeholders()
    {
        QFETCH(QString, text);
        QFETCH(QString, filled);
        // Version 3.7.1 supplies 3 and 7; the patch number 1 turns up in no expected text.
        QCOMPARE(AboutWidget::fillAgreement(text, Version("3.7.1")), filled);
    }
};

ONDRIX_TEST_MAIN(AboutWidgetTest)
#include "tst_aboutwidget.moc"
