#include "TestSupport.h"

#include "OndrixApplication.h"

#include <QFileOpenEvent>
#include <QSignalSpy>

#include <cstdio>

namespace {
// Runs in a process of its own: only one application object may exist per process.
// Prints what it saw, one fact per line, for the test to compare.
int childMain(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int count = 1;
    OndrixApplication application(count, argv);
    Q_UNUSED(argc);
    QSignalSpy ready(&application, &OndrixApplication::fileReady);
    QFileOpenEvent open(QStringLiteral("/projects/opened.ondrix"));
    QCoreApplication::sendEvent(&application, &open);
    QEvent other(QEvent::User);
    QCoreApplication::sendEvent(&application, &other);

    QStringList facts;
    facts << QCoreApplication::organizationName() << QCoreApplication::applicationName()
          << QCoreApplication::applicationVersion()
          << (application.testAttribute(Qt::AA_DontShowIconsInMenus) ? "no menu icons" : "menu icons")
          << QString::number(ready.count()) << (ready.isEmpty() ? QString() : ready.at(0).at(0).toString());
    std::fputs(qPrintable(facts.join('\n')), stdout);
    return 0;
}
} // namespace

class ApplicationTest : public QObject
{
    Q_OBJECT

private slots:
    void namesAttributeAndFileOpenSignal()
    {
        auto child = TestSupport::startChild({});
        QVERIFY(child->waitForFinished(20000));
        QCOMPARE(child->exitCode(), 0);
        const QStringList facts = QString::fromUtf8(child->readAllStandardOutput()).split('\n');
        // Only the file-open request is signalled, once, with its file.
        QCOMPARE(facts, (QStringList{"Corvanta", "Ondrix", "2.0.4", "no menu icons", "1", "/projects/opened.ondrix"}));
    }
};

ONDRIX_TEST_MAIN_WITH_CHILD(ApplicationTest, childMain)
#include "tst_application.moc"
