#pragma once

#include <QCoreApplication>
#include <QStringList>

class FilesData;

// Which pictures of a sequence the program can read, and the messages that name the others.
class PictureFiles
{
    Q_DECLARE_TR_FUNCTIONS(PictureFiles)

public:
    // A message names this many pictures; the rest are counted.
    static constexpr int LISTED = 10;

    // The paths of the enabled pictures whose header cannot be read (no readable regular file, no picture, or a
    // PNG whose chunks break the readers' limits), in sequence order.
    static QStringList unreadable(FilesData const& files);
    // The paths of the pictures, enabled or not, that are no readable regular file, in sequence order.
    static QStringList missing(FilesData const& files);

    // The message for pictures that Interlace cannot read; empty when there are none.
    static QString unreadableMessage(QStringList const& paths);
    // The message for pictures missing when a project is opened; empty when there are none.
    static QString missingMessage(QStringList const& paths);

private:
    static QString listed(QString const& heading, QStringList const& paths);
};
