#pragma once

#include "views/ViewsJob.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class QLineEdit;

namespace Ui {
class ViewsWidget;
}

// Content of the "Views from Stereo Pair" and "Views from Depth Map" dialogs: the pictures, the number of views
// and how they spread, where and how the views are written, and what becomes of the sequence. Generate checks
// the job, asks the questions it raises (a right picture of another size, files to replace) and accepts the
// dialog only when the job may run.
class ViewsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ViewsWidget(ViewsJob::Source source, QWidget* parent = nullptr);
    ~ViewsWidget() override;

    ViewsJob::Source source() const { return m_source; }

    // The pair the strip's selection offers, in strip order.
    void setPair(QString const& left, QString const& right);

    // The job as the fields stand; what is missing or wrong in them goes to errors, in the fields' order.
    ViewsJob job(QStringList& errors) const;
    bool replacesSequence() const;

    // The view files of a job written into folder, named after the job's first picture.
    static QStringList outputsFor(ViewsJob const& job, QString const& folder);

    // Runs Generate's checks and questions on a job over parent; true when it may run (job may gain scaleRight).
    static bool confirm(ViewsJob& job, QWidget* parent);

signals:
    // Generate passed its checks: the job to run and whether its views replace the sequence.
    void generated(ViewsJob job, bool replaceSequence);

private:
    void generate();
    void choosePicture(QLineEdit* field, QString const& caption);
    void chooseFolder();
    // The folder follows the first picture until the user sets one.
    void proposeFolder(QString const& picture);
    QString dialogTitle() const;

    std::unique_ptr<Ui::ViewsWidget> ui;
    ViewsJob::Source m_source;
    QString m_proposedFolder;
};
