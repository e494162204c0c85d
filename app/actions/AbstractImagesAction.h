#pragma once

#include "data/Observer.h"

#include <QAction>
#include <QStringList>

#include <memory>

class FilesData;
class PrintData;

// Common file choice of the picture-sequence commands: several pictures,
// optionally in reverse order.
class AbstractImagesAction : public QAction, public Observer<PrintData>
{
    Q_OBJECT

public:
    explicit AbstractImagesAction(QWidget* parent);

    // The chosen picture paths; empty when the user cancels or nothing passes the
    // filter.
    QStringList selectImages();

    // Puts the pictures at the end of the sequence, or in its place with replaceSequence.
    static void putInSequence(FilesData& sequence, QStringList const& paths, bool replaceSequence);

protected:
    // Asks for pictures and appends them to the print's sequence; with replaceSequence the old sequence
    // goes first, but only once the user has chosen something. The print is taken by value: a project
    // loaded while the file dialog is open does not receive the pictures.
    void importImages(std::shared_ptr<PrintData> print, bool replaceSequence);
};
