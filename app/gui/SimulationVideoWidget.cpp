/*
 * Keeps the video form and a SimulationVideoViewModel in step. A change in a control goes straight
 * into the model, and the model's signals update the controls. The round trip ends by itself
 * because Qt's controls report only real changes. The automatic frame count flows one way, from
 * the model to its field. Generate closes the dialog once the model reports no errors; the values
 * themselves are already in the model by then.
 */
#include "SimulationVideoWidget.h"

#include "ui_SimulationVideoWidget.h"

#include "EnumComboBox.h"
#include "IntValidator.h"
#include "actions/ActionUtils.h"
#include "actions/SimulationVideoViewModel.h"

#include <QDialog>

namespace {
// Three characters are enough for the validator's upper bound of 999.
constexpr int MAX_FRAMES_LENGTH = 3;
} // namespace

SimulationVideoWidget::SimulationVideoWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::SimulationVideoWidget>())
{
    ui->setupUi(this);
    // The boxes are filled before their handlers are connected, so adding items does not run them.
    EnumComboBox::fill<VideoFormat>(ui->formatComboBox);
    EnumComboBox::fill<VideoResolution>(ui->resolutionComboBox);
    EnumComboBox::fill<ImageRenderingType>(ui->renderingTypeComboBox);

    ui->framesField->setValidator(new IntValidator(1, 999, this));
    ui->framesField->setPlaceholderText(QStringLiteral("%1 - %2").arg(QStringLiteral("1"), QStringLiteral("100")));
    ui->framesField->setMaxLength(MAX_FRAMES_LENGTH);

    // The form is bound before it is shown; an edit before that has nowhere to go.
    connect(ui->formatComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        // An index that names no format gives null, and the model then keeps its format. The other
        // two boxes work the same way.
        if (auto const* format = EnumComboBox::selected<VideoFormat>(ui->formatComboBox, index); model && format)
            model->setFormat(*format);
    });
    connect(ui->resolutionComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (auto const* resolution = EnumComboBox::selected<VideoResolution>(ui->resolutionComboBox, index);
            model && resolution)
            model->setResolution(*resolution);
    });
    connect(ui->backAndForthCheckBox, &QCheckBox::stateChanged, this, [this] {
        if (model)
            model->setBackAndForthEnabled(ui->backAndForthCheckBox->isChecked());
    });
    // Connected to textChanged and not to editingFinished, so the model follows each keystroke and
    // may hold an unfinished or empty count. Such a text has to be judged by the model's check
    // when Generate is clicked.
    connect(ui->framesField, &QLineEdit::textChanged, this, [this](QString const& text) {
        if (model)
            model->setFrames(text);
    });
    connect(ui->renderingTypeComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (auto const* type = EnumComboBox::selected<ImageRenderingType>(ui->renderingTypeComboBox, index);
            model && type)
            model->setRenderingType(*type);
    });
    connect(ui->noFlipCheckBox, &QCheckBox::stateChanged, this, [this] {
        if (model)
            model->setNoFlippingEnabled(ui->noFlipCheckBox->isChecked());
    });
    connect(ui->autoFramesCheckBox, &QCheckBox::stateChanged, this, [this] {
        if (model)
            model->setAutoFramesEnabled(ui->autoFramesCheckBox->isChecked());
    });
    connect(ui->generateButton, &QPushButton::clicked, this, &SimulationVideoWidget::generate);
}

SimulationVideoWidget::~SimulationVideoWidget() = default;

void SimulationVideoWidget::setModel(std::shared_ptr<SimulationVideoViewModel> const& newModel)
{
    // Without this the old model would go on changing the form. It also matters for the lambdas
    // below: they read the member, which has to be the same object that sent the signal.
    if (model)
        disconnect(model.get(), nullptr, this, nullptr);
    model = newModel;
    if (!model)
        return;
    SimulationVideoViewModel* m = model.get();
    // The format decides whether back and forth is available, so the check box and the multiplier
    // are refreshed with it.
    connect(m, &SimulationVideoViewModel::formatChanged, this, [this] {
        showFormat();
        updateBackAndForthCheckboxAndLabel();
    });
    connect(m, &SimulationVideoViewModel::resolutionChanged, this, &SimulationVideoWidget::showResolution);
    connect(m, &SimulationVideoViewModel::backAndForthEnabledChanged, this, [this] {
        ui->backAndForthCheckBox->setChecked(model->isBackAndForthEnabled());
        updateBackAndForthCheckboxAndLabel();
    });
    connect(m, &SimulationVideoViewModel::renderingTypeChanged, this, &SimulationVideoWidget::showRenderingType);
    connect(m, &SimulationVideoViewModel::noFlippingEnabledChanged, this,
            [this] { ui->noFlipCheckBox->setChecked(model->isNoFlippingEnabled()); });
    connect(m, &SimulationVideoViewModel::autoFramesEnabledChanged, this,
            &SimulationVideoWidget::updateAutoFramesPanel);
    connect(m, &SimulationVideoViewModel::framesChanged, this, [this] {
        // Only a change from elsewhere: rewriting the field while the user types would move the cursor.
        if (ui->framesField->text() != model->frames())
            ui->framesField->setText(model->frames());
    });
    connect(m, &SimulationVideoViewModel::autoFramesChanged, this,
            [this] { ui->autoFramesField->setText(QString::number(model->autoFrames())); });
    updateView();
}

void SimulationVideoWidget::showFormat()
{
    EnumComboBox::select(ui->formatComboBox, model->format().value());
}

void SimulationVideoWidget::showResolution()
{
    EnumComboBox::select(ui->resolutionComboBox, model->resolution().value());
}

void SimulationVideoWidget::showRenderingType()
{
    EnumComboBox::select(ui->renderingTypeComboBox, model->renderingType().value());
}

// Loads the whole form from the model. Controls that change on the way run their handlers, which
// store the value just read. The multiplier comes last because it depends on both the format and
// the tick set above.
void SimulationVideoWidget::updateView()
{
    if (!model)
        return;
    showFormat();
    showResolution();
    ui->backAndForthCheckBox->setChecked(model->isBackAndForthEnabled());
    showRenderingType();
    ui->noFlipCheckBox->setChecked(model->isNoFlippingEnabled());
    updateAutoFramesPanel();
    ui->autoFramesCheckBox->setChecked(model->isAutoFramesEnabled());
    // Setting the same text again would still move the cursor, so the field is left alone when it
    // already matches.
    if (ui->framesField->text() != model->frames())
        ui->framesField->setText(model->frames());
    ui->autoFramesField->setText(QString::number(model->autoFrames()));
    updateBackAndForthCheckboxAndLabel();
}

// The page order in the form matters: index 0 goes with automatic frames, index 1 with typed ones.
// Without a model the second page is shown.
void SimulationVideoWidget::updateAutoFramesPanel()
{
    ui->framesStackedWidget->setCurrentIndex(model && model->isAutoFramesEnabled() ? 0 : 1);
}

// Image sequences cannot be combined with back and forth, so the box is disabled and the label
// reads "x 1" even if it is ticked. The tick itself is not touched: with a ticked box,
// PNG_SEQUENCE shows "x 1", and a change to a format that is no sequence shows "x 2" again.
void SimulationVideoWidget::updateBackAndForthCheckboxAndLabel()
{
    if (!model)
        return;
    const int format = model->format().value();
    const bool sequence = format == VideoFormat::JPEG_SEQUENCE.value() || format == VideoFormat::PNG_SEQUENCE.value() ||
                          format == VideoFormat::TIFF_SEQUENCE.value();
    ui->backAndForthCheckBox->setEnabled(!sequence);
    ui->multiplierLabel->setText(ui->backAndForthCheckBox->isChecked() && !sequence ? QStringLiteral("x 2")
                                                                                    : QStringLiteral("x 1"));
}

// Needs a model. generate() tests for one first, and other callers have to do the same.
bool SimulationVideoWidget::validate()
{
    return ActionUtils::showErrors(model->validate(), window());
}

void SimulationVideoWidget::generate()
{
    if (!model || !validate())
        return;
    // The form may also sit in a window that is not a dialog; the cast then gives null and the
    // window stays open.
    if (auto* dialog = qobject_cast<QDialog*>(window()))
        dialog->accept();
}
