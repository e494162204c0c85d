/*
 * Binds a form of six number fields and a type list to a shared record, in both directions. A
 * finished edit is converted with toRecordText and stored through the setter listed for its field;
 * the record's change signals run the show methods, which write the value back to the control.
 * setModel moves these connections from the old record to the new one and then fills the form.
 * Until a record is set, edits are dropped and Generate does nothing.
 */
#include "PitchTestWidget.h"

#include "ui_PitchTestWidget.h"

#include "DoubleValidator.h"
#include "FieldText.h"
#include "actions/ActionUtils.h"
#include "data/PitchTestData.h"
#include "data/PitchTestDataValidator.h"

#include <QDialog>
#include <QLocale>

using namespace FieldText;

namespace {
constexpr int MAX_FIELD_LENGTH = 10;
// These strings are the item data of the type list and the values stored in the record; the
// visible labels are translated separately.
const QString COLOR_TYPE = QStringLiteral("COLOR");
const QString BLACK_AND_WHITE_TYPE = QStringLiteral("BLACK_AND_WHITE");
} // namespace

PitchTestWidget::PitchTestWidget(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::PitchTestWidget>())
{
    ui->setupUi(this);

    connect(ui->generatePitchButton, &QAbstractButton::clicked, this, &PitchTestWidget::generate);

    struct Field
    {
        QLineEdit* edit;
        double top;
        int decimals;
        const char* bottomText;
        const char* topText;
        // Setter of the record that receives the field's text, kept as a member pointer so that
        // one loop can serve all the fields.
        void (PitchTestData::*store)(QString const&);
    };
    const Field fields[] = {
        {ui->startPitchField, 9999, 5, "1", "1000", &PitchTestData::setStartPitch},
        {ui->endPitchField, 9999, 5, "1", "1000", &PitchTestData::setEndPitch},
        {ui->horizontalResolutionField, 99999, 3, "10", "10353", &PitchTestData::setHorizontalResolution},
        {ui->verticalResolutionField, 99999, 3, "10", "10353", &PitchTestData::setVerticalResolution},
        {ui->widthField, 999, 5, "1", "100", &PitchTestData::setWidth},
        {ui->heightField, 999, 5, "1", "100", &PitchTestData::setHeight},
    };
    for (Field const& field : fields) {
        QLineEdit* edit = field.edit;
        // A line edit does not own its validator, so the widget is made the parent and deletes it.
        edit->setValidator(new DoubleValidator(0, field.top, field.decimals, this));
        edit->setPlaceholderText(
            QStringLiteral("%1 - %2").arg(QLatin1String(field.bottomText), QLatin1String(field.topText)));
        edit->setMaxLength(MAX_FIELD_LENGTH);
        auto store = field.store;
        // edit and store are captured by value, because the table and the loop variables are gone
        // once the constructor returns.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, store] {
            // An edit before any record was handed has nowhere to go.
            if (record)
                (record.get()->*store)(toRecordText(edit->text()));
        });
    }

    // Items before the connection, so that adding them runs no handler.
    ui->typeComboBox->addItem(tr("Color"), COLOR_TYPE);
    ui->typeComboBox->addItem(tr("Black and White"), BLACK_AND_WHITE_TYPE);
    connect(ui->typeComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PitchTestWidget::typeSelected);
}

PitchTestWidget::~PitchTestWidget() = default;

void PitchTestWidget::setModel(std::shared_ptr<PitchTestData> const& newRecord)
{
    // Has to run while record still points to the old object. Otherwise an old record that lives
    // on elsewhere would keep running the show methods, and setting the same record twice would
    // double each connection.
    if (record)
        disconnect(record.get(), nullptr, this, nullptr);
    record = newRecord;
    if (!record)
        return;

    PitchTestData* data = record.get();
    connect(data, &PitchTestData::typeChanged, this, &PitchTestWidget::selectType);
    connect(data, &PitchTestData::startPitchChanged, this, &PitchTestWidget::showStartPitch);
    connect(data, &PitchTestData::endPitchChanged, this, &PitchTestWidget::showEndPitch);
    connect(data, &PitchTestData::widthChanged, this, &PitchTestWidget::showWidth);
    connect(data, &PitchTestData::heightChanged, this, &PitchTestWidget::showHeight);
    connect(data, &PitchTestData::horizontalResolutionChanged, this, &PitchTestWidget::showHorizontalResolution);
    connect(data, &PitchTestData::verticalResolutionChanged, this, &PitchTestWidget::showVerticalResolution);

    // The signals report only later changes, so the present values are loaded once here.
    updateView();
}

void PitchTestWidget::updateView()
{
    if (!record)
        return;
    // setText does not emit editingFinished, so filling the fields stores nothing back in the
    // record.
    showStartPitch();
    showEndPitch();
    showHorizontalResolution();
    showVerticalResolution();
    showWidth();
    showHeight();
    selectType();
}

bool PitchTestWidget::validate()
{
    PitchTestDataValidator validator(record, nullptr);
    return ActionUtils::validateOrShowErrors(validator, window());
}

void PitchTestWidget::generate()
{
    // The record is tested first, so the check never runs from here without one.
    if (!record || !validate())
        return;
    // The cast gives null when the widget sits in a window that is not a dialog; Generate then
    // only runs the check.
    if (auto* dialog = qobject_cast<QDialog*>(window()))
        dialog->accept();
}

// Like the show methods, this uses record without a test: it runs only from updateView, which has
// tested it, or from a signal of the record itself.
void PitchTestWidget::selectType()
{
    const QString type = record->type();
    // A record without a type is shown as Color.
    const QString wanted = type.isEmpty() ? COLOR_TYPE : type;
    ui->typeComboBox->setCurrentIndex(ui->typeComboBox->findData(wanted, Qt::UserRole, Qt::MatchExactly));
}

// Runs for the user's choice and also when selectType changes the index. Index -1 has no item data
// and stores an empty type, which selectType shows as Color.
void PitchTestWidget::typeSelected(int index)
{
    if (record)
        record->setType(ui->typeComboBox->itemData(index, Qt::UserRole).toString());
}

void PitchTestWidget::showStartPitch()
{
    ui->startPitchField->setText(toFieldText(record->startPitch()));
}

void PitchTestWidget::showEndPitch()
{
    ui->endPitchField->setText(toFieldText(record->endPitch()));
}

void PitchTestWidget::showHorizontalResolution()
{
    ui->horizontalResolutionField->setText(toFieldText(record->horizontalResolution()));
}

void PitchTestWidget::showVerticalResolution()
{
    ui->verticalResolutionField->setText(toFieldText(record->verticalResolution()));
}

void PitchTestWidget::showWidth()
{
    ui->widthField->setText(toFieldText(record->width()));
}

void PitchTestWidget::showHeight()
{
    ui->heightField->setText(toFieldText(record->height()));
}
