#pragma once

#include "data/Observer.h"

#include <QAction>
#include <QStringList>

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

protected:
    // One entry per path, at the end of the sequence.
    static void appendImages(FilesData& files, QStringList const& paths);
};
