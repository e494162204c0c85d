/*
 * Ties the size fields and the type box to one shared ScreenshotData record. Edits go from a
 * control into the record, and the record's change signals bring new values back to the controls,
 * so a change made elsewhere shows here too. The record may be missing, and the edit handlers and
 * generate() then do nothing. Generate closes the surrounding dialog only after the record has
 * passed its validator.
 */
#include "ScreenshotWidget.h"

#include "ui_ScreenshotWidget.h"

#include "EnumComboBox.h"
#include "IntValidator.h"
#include "actions/ActionUtils.h"
#include "data/ScreenshotData.h"
#include "data/ScreenshotDataValidator.h"

#include <QDialog>

namespace {
constexpr int MAX_FIELD_LENGTH = 10;
}

ScreenshotWidget::ScreenshotWidget(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::ScreenshotWidget>())
{
    ui->setupUi(this);
    connect(ui->generateButton, &QAbstractButton::clicked, this, &ScreenshotWidget::generate);

    for (QLineEdit* field : {ui->widthField, ui->heightField}) {
        // With a validator set, QLineEdit emits editingFinished only for acceptable input, so
        // half-typed text does not reach the record. The placeholder is only a hint; the record's
        // own check runs in validate().
        field->setValidator(new IntValidator(0, 9999, this));
        field->setPlaceholderText(QStringLiteral("1 - 4000"));
        field->setMaxLength(MAX_FIELD_LENGTH);
    }
    connect(ui->widthField, &QLineEdit::editingFinished, this, &ScreenshotWidget::widthEdited);
    connect(ui->heightField, &QLineEdit::editingFinished, this, &ScreenshotWidget::heightEdited);

    // Items before the connection, so that adding them stores nothing.
    EnumComboBox::fill<ImageRenderingType>(ui->renderingTypeComboBox);
    connect(ui->renderingTypeComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ScreenshotWidget::typeSelected);
}

ScreenshotWidget::~ScreenshotWidget() = default;

void ScreenshotWidget::setModel(std::shared_ptr<ScreenshotData> const& newRecord)
{
    // The null signal and slot act as wildcards: every connection from the old record to this
    // widget goes, or that record would keep overwriting the fields.
    if (record)
        disconnect(record.get(), nullptr, this, nullptr);
    record = newRecord;
    if (!record)
        return;
    connect(record.get(), &ScreenshotData::sizeChanged, this, &ScreenshotWidget::showSize);
    connect(record.get(), &ScreenshotData::renderingTypeChanged, this, [this] {
        selectType();
        updateView();
    });
    updateView();
}

void ScreenshotWidget::updateView()
{
    if (!record)
        return;
    showSize();
    selectType();
}

void ScreenshotWidget::showSize()
{
    ui->widthField->setText(record->size().width());
    ui->heightField->setText(record->size().height());
}

void ScreenshotWidget::selectType()
{
    EnumComboBox::select(ui->renderingTypeComboBox, record->renderingType().value());
}

// The record takes both sides as one SizeData, so the stored height is carried over: with 800 x
// 600 stored, typing 1024 gives 1024 x 600.
void ScreenshotWidget::widthEdited()
{
    // An edit before any record was handed has nowhere to go.
    if (record)
        record->setSize(SizeData(ui->widthField->text(), record->size().height()));
}

void ScreenshotWidget::heightEdited()
{
    if (record)
        record->setSize(SizeData(record->size().width(), ui->heightField->text()));
}

void ScreenshotWidget::typeSelected(int index)
{
    if (!record)
        return;
    // A null result means the index names no type, and the stored type then stays.
    if (ImageRenderingType const* type = EnumComboBox::selected<ImageRenderingType>(ui->renderingTypeComboBox, index))
        record->setRenderingType(*type);
}

bool ScreenshotWidget::validate()
{
    ScreenshotDataValidator validator(record, nullptr);
    return ActionUtils::validateOrShowErrors(validator, window());
}

void ScreenshotWidget::generate()
{
    if (!record || !validate())
        return;
    // In a window that is not a dialog the cast gives null and nothing closes.
    if (auto* dialog = qobject_cast<QDialog*>(window()))
        dialog->accept();
}
