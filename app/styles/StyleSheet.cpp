/*
 * Loads a style sheet as Latin-1 text and replaces the application's current one with it.
 */
#include "StyleSheet.h"

#include <QApplication>
#include <QFile>

void StyleSheet::apply(QApplication* app, QString const& resource)
{
    if (!app)
        return;
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    app->setStyleSheet(QString::fromLatin1(file.readAll()));
}
