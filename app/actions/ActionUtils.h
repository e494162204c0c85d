#pragma once

#include <QString>

#include <memory>

class ProjectData;
class QIcon;
class SimpleDialog;
class StatusController;
class QWidget;
class Validator;

// Steps that several commands take the same way.
class ActionUtils
{
public:
    // Runs the check and shows its messages, one a line, in an error box; true when there are none.
    static bool validateOrShowErrors(Validator& validator, QWidget* parent);

    // Asks for the project file to write; empty when the user cancels.
    static QString askProjectFileName(QWidget* parent);
    // Writes the project under fileName (".ondrix" added when missing) and marks it saved under that name.
    // On failure the user is told and the project keeps its old name and state.
    static bool writeProject(ProjectData& project, QString& fileName, QWidget* parent);

    // A modal, parentless window that shows a job's progress; it deletes itself when closed.
    static SimpleDialog* createWaitingDialog(std::shared_ptr<StatusController> const& controller, QString const& title,
                                             QIcon const& icon);

    // Shows a form in a modal, parentless dialog of that title and icon until the user closes it;
    // the dialog deletes itself and the form.
    static void runFormDialog(QWidget* form, QString const& title, QIcon const& icon);
};
