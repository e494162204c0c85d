#pragma once

#include <QApplication>
#include <QString>
#include <QTranslator>

// The program's application object: names, version, translation, and the desktop's
// file-open requests passed on as a signal.
class OndrixApplication : public QApplication
{
    Q_OBJECT

public:
    OndrixApplication(int& argc, char** argv);

    bool event(QEvent* event) override;

signals:
    void fileReady(QString file);

private:
    QTranslator translator;
    QTranslator qtTranslator;
};
