/*
 * Checks ModalAnswerer, which answers dialogs while the code that opened them is blocked waiting
 * for the result. The tests therefore queue their steps first, then open a dialog, and look at
 * finished(), unexpected() and the recorded texts once it has returned. A message box without a
 * step is rejected and reported, while a plain dialog is left open until a step for it arrives.
 * The last test uses a file dialog that swallows its first accept to force a second try.
 */
#include "TestSupport.h"

#include "ModalAnswerer.h"

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {
// A save dialog whose first accept finds its name field emptied, as the file system model's late
// directory load does now and then: the dialog stays open and the answerer has to try again.
class LateLoadDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;
    int accepts = 0;

protected:
    void accept() override
    {
        // Counts the attempts and swallows the first one, leaving the dialog open with an empty
        // name field.
        if (accepts++ == 0) {
            // This is the object name of the name field in Qt's own file dialog; a native dialog
            // has no such child, so the test has to turn native dialogs off.
            auto* edit = findChild<QLineEdit*>("fileNameEdit");
            edit->setFocus();
            edit->clear();
            return;
        }
        QFileDialog::accept();
    }
};
} // namespace

class ModalAnswererTest : public QObject
{
    Q_OBJECT

private slots:
    void pressesTheAskedButton_data();
    void pressesTheAskedButton();
    void unexpectedBoxIsRejectedAndReported();
    void plainDialogsWaitForTheirStep();
    void nestedBoxInsideDialogIsAnswered();
    void retryAfterLateLoadKeepsTheFullPath_data();
    void retryAfterLateLoadKeepsTheFullPath();
};

void ModalAnswererTest::pressesTheAskedButton_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("yes") << int(QMessageBox::Yes);
    QTest::newRow("no") << int(QMessageBox::No);
}

void ModalAnswererTest::pressesTheAskedButton()
{
    QFETCH(int, button);
    ModalAnswerer answerer;
    answerer.press(QMessageBox::StandardButton(button));
    // The call blocks until a button is pressed, so getting past it already shows that the
    // answerer acted.
    const int answer = QMessageBox::question(nullptr, "Title", "Really?", QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(answer, button);
    QVERIFY(answerer.finished());
    QCOMPARE(answerer.texts(), QStringList{"Really?"});
    QCOMPARE(answerer.titles(), QStringList{"Title"});
}

void ModalAnswererTest::unexpectedBoxIsRejectedAndReported()
{
    ModalAnswerer answerer;
    // No step is queued, so this returns only because the answerer closes the box itself.
    QMessageBox::critical(nullptr, "Error", "Something failed");
    QVERIFY(!answerer.finished());
    QCOMPARE(answerer.unexpected(), QStringList{"Error: Something failed"});
}

void ModalAnswererTest::plainDialogsWaitForTheirStep()
{
    QDialog dialog;
    ModalAnswerer answerer;
    // Without a step a plain dialog is left alone; closing it here stands for the program doing so.
    QTimer::singleShot(100, &dialog, [&] {
        // Runs inside the event loop of exec(), after the answerer has had 100 ms in which it
        // could have closed the dialog wrongly.
        QVERIFY(dialog.isVisible());
        QVERIFY(answerer.unexpected().isEmpty());
        // The step is added while the dialog is already open and must still be applied to it.
        answerer.accept();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(answerer.finished());
}

void ModalAnswererTest::nestedBoxInsideDialogIsAnswered()
{
    QDialog outer;
    QString nestedAnswer;
    ModalAnswerer answerer;
    answerer
        .handle([&](QWidget*) {
            // The zero timer opens the inner box after this step has returned, not from within it,
            // and the press step that follows then answers the box.
            QTimer::singleShot(0, &outer, [&] {
                const int answer =
                    QMessageBox::question(&outer, "Inner", "Nested?", QMessageBox::Yes | QMessageBox::No);
                nestedAnswer = answer == QMessageBox::Yes ? "yes" : "no";
                outer.reject();
            });
        })
        .press(QMessageBox::Yes);
    // The outer dialog is rejected only after the inner question has returned, so nestedAnswer is
    // set by now.
    QCOMPARE(outer.exec(), int(QDialog::Rejected));
    QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(';')));
    QCOMPARE(nestedAnswer, QString("yes"));
}

void ModalAnswererTest::retryAfterLateLoadKeepsTheFullPath_data()
{
    QTest::addColumn<QString>("relative");
    QTest::newRow("file in the shown folder") << "print.png";
    QTest::newRow("file in a sub-folder") << "sub/print.png";
    // The dialog cannot show a folder that does not exist: a bare name would land in the shown one.
    QTest::newRow("file in a missing folder") << "missing/print.png";
}

void ModalAnswererTest::retryAfterLateLoadKeepsTheFullPath()
{
    QFETCH(QString, relative);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Only "sub" is made; the "missing" folder of the third row stays absent.
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    const QString target = dir.filePath(relative);

    LateLoadDialog dialog(nullptr, "Save", dir.path());
    // Without this the platform's dialog could be shown, and LateLoadDialog would not find the
    // name field it clears.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    ModalAnswerer answerer;
    answerer.chooseFile(target);
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(';')));
    // The first accept was swallowed, so an accepted dialog needs two or more; the exact number is
    // left open.
    QVERIFY(dialog.accepts >= 2);
    // If the retry typed the bare name, "sub/print.png" would end up as "print.png" in the shown
    // folder.
    QCOMPARE(dialog.selectedFiles(), QStringList{target});
}

ONDRIX_TEST_MAIN(ModalAnswererTest)
#include "tst_modalanswerer.moc"
