#include "TestSupport.h"

#include "ModalAnswerer.h"

#include <QDialog>
#include <QFileDialog>

class ModalAnswererTest : public QObject
{
    Q_OBJECT

private slots:
    void pressesTheAskedButton_data();
    void pressesTheAskedButton();
    void unexpectedBoxIsRejectedAndReported();
    void plainDialogsWaitForTheirStep();
    void nestedBoxInsideDialogIsAnswered();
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
    const int answer = QMessageBox::question(nullptr, "Title", "Really?", QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(answer, button);
    QVERIFY(answerer.finished());
    QCOMPARE(answerer.texts(), QStringList{"Really?"});
    QCOMPARE(answerer.titles(), QStringList{"Title"});
}

void ModalAnswererTest::unexpectedBoxIsRejectedAndReported()
{
    ModalAnswerer answerer;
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
        QVERIFY(dialog.isVisible());
        QVERIFY(answerer.unexpected().isEmpty());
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
            QTimer::singleShot(0, &outer, [&] {
                const int answer =
                    QMessageBox::question(&outer, "Inner", "Nested?", QMessageBox::Yes | QMessageBox::No);
                nestedAnswer = answer == QMessageBox::Yes ? "yes" : "no";
                outer.reject();
            });
        })
        .press(QMessageBox::Yes);
    QCOMPARE(outer.exec(), int(QDialog::Rejected));
    QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(';')));
    QCOMPARE(nestedAnswer, QString("yes"));
}

ONDRIX_TEST_MAIN(ModalAnswererTest)
#include "tst_modalanswerer.moc"
