#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Keeps every test away from the real user's settings and data.
class TestHome
{
public:
    // Points XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME and XDG_RUNTIME_DIR at a fresh folder.
    TestHome();
    ~TestHome();

    QString path() const { return m_dir.path(); }
    QString dataHome() const;
    QString configHome() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_saved[4];
};

namespace TestSupport
{
// Prepares the process for a test: offscreen platform unless one is set, a fresh home,
// and the application library's initialiser.
void prepareEnvironment();
void initializeLibrary();

// Writes a small generated RGB picture (a gradient) through Qt; returns its path.
QString writeGradientPicture(const QString& path, int width, int height, int seed = 0);
// Writes a picture of one colour.
QString writeUniformPicture(const QString& path, int width, int height, QRgb color);
} // namespace TestSupport

// main() for a QtTest class: fresh home before the application object exists, then the library's initialiser.
#define ONDRIX_TEST_MAIN(TestClass)                                                                                    \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        TestSupport::prepareEnvironment();                                                                             \
        TestHome home;                                                                                                 \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestSupport::initializeLibrary();                                                                              \
        TestClass test;                                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
