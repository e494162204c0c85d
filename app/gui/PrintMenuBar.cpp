/*
 * Keeps the controls of the print panel and the print and image records of the current project in
 * step. Handlers connected in the constructor store edits in the records; change signals connected
 * in setModel run the refresh methods, which write the records back to the controls. Edits of the
 * page size or a margin, and a switch to Fit or to inside margins, may also recompute the opposite
 * margin. That happens before dataChanged or layoutChanged is emitted, so listeners find both
 * margins settled. Without a project the edit handlers do nothing.
 */
#include "PrintMenuBar.h"

#include "ui_PrintMenuBar.h"

#include "DoubleValidator.h"
#include "FieldText.h"
#include "data/ImageData.h"
#include "data/LayoutOption.h"
#include "data/MarginsPosition.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "interlacer/TransitionCurve.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QLocale>

#include <algorithm>
#include <cmath>

using namespace FieldText;

namespace {
constexpr int MAX_FIELD_LENGTH = 10;

// A recomputed margin that is zero at six significant digits of the page side it comes from
// is floating-point residue of the subtraction, and is stored as a clean "0".
QString lockedMarginText(double margin, double side)
{
    // Half a unit of the sixth significant digit of side: 0.000005 for a side of 8 and 0.00005 for
    // a side of 12. The logarithm needs a side above zero, which callers ensure by testing
    // proportionsLocked first.
    const double resolution = 0.5 * std::pow(10.0, std::floor(std::log10(side)) - 5.0);
    if (std::abs(margin) < resolution)
        margin = 0.0;
    return QString::number(margin, 'g', 6);
}

// Locked proportions apply to inside margins in Fit layout on a page with both sides, once the given margin is set.
bool proportionsLocked(PrintData const& print, QString const& givenMargin)
{
    if (!(print.marginsPosition() == MarginsPosition::INSIDE) || givenMargin.isEmpty())
        return false;
    const double width = print.width().toDouble();
    const double height = print.height().toDouble();
    if (!(height > 0) || !(print.layoutOption() == LayoutOption::FIT))
        return false;
    return width > 0;
}

// The margin across side that gives the content the page's proportions, from the margin across otherSide.
double lockedMargin(double side, double otherSide, double otherMargin)
{
    // On a page 8 wide and 10 high with a width margin of 1, the height margin is found with side
    // = 10 and otherSide = 8: ratio 1.25, content 6 * 1.25 = 7.5, margin (10 - 7.5) / 2 = 1.25.
    const double ratio = side / otherSide;
    // A given margin above half of its side, possible after the page has been made smaller, leaves
    // no content; the result is then half of side.
    const double content = std::max(0.0, (otherSide - 2.0 * otherMargin) * ratio);
    return std::max(0.0, (side - content) * 0.5);
}
} // namespace

PrintMenuBar::PrintMenuBar(QAction* loadImagesAction, QAction* interlaceAction, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::PrintMenuBar>())
{
    ui->setupUi(this);

    ui->loadedImagesIcon->setPixmap(
        QIcon::fromTheme(QStringLiteral("load-images")).pixmap(21, 21, QIcon::Normal, QIcon::Off));

    // Goes through toFieldText like the values themselves, so the placeholder writes the number
    // the way the fields do.
    const QString decimalHalf = toFieldText(QStringLiteral("0.5"));
    struct NumericField
    {
        QLineEdit* field;
        double top;
        int decimals;
        QString bottomText;
        QString topText;
        // Called when editing of the field ends; the margin fields need other handling than the
        // resolutions, so each row names its own.
        void (PrintMenuBar::*handler)();
    };
    const NumericField printFields[] = {
        {ui->horizontalResolutionField, 99999, 3, QStringLiteral("10"), QStringLiteral("10353"),
         &PrintMenuBar::horizontalResolutionFieldEditingFinished},
        {ui->verticalResolutionField, 99999, 3, QStringLiteral("10"), QStringLiteral("10353"),
         &PrintMenuBar::verticalResolutionFieldEditingFinished},
        {ui->opticalPitchField, 9999, 5, QStringLiteral("1"), QStringLiteral("1000"),
         &PrintMenuBar::opticalPitchFieldEditingFinished},
        {ui->widthField, 999, 5, decimalHalf, QStringLiteral("100"), &PrintMenuBar::widthFieldEditingFinished},
        {ui->heightField, 999, 5, decimalHalf, QStringLiteral("100"), &PrintMenuBar::heightFieldEditingFinished},
    };
    const NumericField marginFields[] = {
        {ui->marginWidthField, 999, 5, QStringLiteral("0"), QStringLiteral("100"),
         &PrintMenuBar::marginWidthFieldEditingFinished},
        {ui->marginHeightField, 999, 5, QStringLiteral("0"), QStringLiteral("100"),
         &PrintMenuBar::marginHeightFieldEditingFinished},
    };
    auto setUpField = [this](NumericField const& f) {
        // The panel is the validator's parent and deletes it, since the line edit does not take
        // ownership.
        f.field->setValidator(new DoubleValidator(0, f.top, f.decimals, this));
        f.field->setPlaceholderText(rangePlaceholder(f.bottomText, f.topText));
        f.field->setMaxLength(MAX_FIELD_LENGTH);
        connect(f.field, &QLineEdit::editingFinished, this, f.handler);
    };
    for (NumericField const& f : printFields)
        setUpField(f);

    // From here on the panel owns the action and deletes it with its other children. Both actions
    // are used without a test and must not be null.
    loadImagesAction->setParent(this);
    connect(ui->loadImagesButton, &QAbstractButton::clicked, loadImagesAction, &QAction::trigger);

    interlaceAction->setParent(this);
    // The text is copied once, so a later change of the action's text does not reach the button.
    ui->interlaceButton->setText(interlaceAction->text());
    connect(ui->interlaceButton, &QAbstractButton::clicked, interlaceAction, &QAction::trigger);

    connect(ui->sideImagesToBlendField, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PrintMenuBar::sideImagesToBlendEditingFinished);
    connect(ui->bokehCheckBox, &QCheckBox::stateChanged, this, [this] {
        if (model)
            image()->setBokeh(ui->bokehCheckBox->isChecked());
    });

    // Items first, so that filling the list runs no handler.
    ui->marginsPositionComboBox->clear();
    for (MarginsPosition const* position : {&MarginsPosition::INSIDE, &MarginsPosition::OUTSIDE})
        ui->marginsPositionComboBox->addItem(
            QCoreApplication::translate("QObject", position->text().toUtf8().constData()), position->value());
    connect(ui->marginsPositionComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PrintMenuBar::marginsPositionChanged);

    for (NumericField const& f : marginFields)
        setUpField(f);

    // One switch of layout reaches both handlers, as one button goes on and the other off; each
    // handler therefore looks at its own button before it stores a layout.
    connect(ui->fitRadioButton, &QAbstractButton::toggled, this, &PrintMenuBar::fitRadioButtonToggled);
    connect(ui->cropRadioButton, &QAbstractButton::toggled, this, &PrintMenuBar::cropRadioButtonToggled);
    connect(ui->transitionSlider, &QAbstractSlider::valueChanged, this, &PrintMenuBar::transitionSliderValueChanged);
}

PrintMenuBar::~PrintMenuBar() = default;

void PrintMenuBar::itemSelectionChanged(QModelIndex) {}

// Neither this method nor image() tests model, so callers must. The refresh methods can rely on it
// because they run from updateView or from signals of the current project's records.
std::shared_ptr<PrintData> PrintMenuBar::print() const
{
    return model->print();
}

std::shared_ptr<ImageData> PrintMenuBar::image() const
{
    return model->print()->image();
}

void PrintMenuBar::setModel(std::shared_ptr<ProjectData> const& project)
{
    // Has to come before model is replaced, since the old records are reached through it. It also
    // keeps a repeated call with the same project from doubling the connections.
    if (model) {
        disconnect(model->print().get(), nullptr, this, nullptr);
        disconnect(model->print()->image().get(), nullptr, this, nullptr);
    }
    model = project;
    if (!model)
        return;

    // The connections belong to the record objects the project holds at this moment; the
    // disconnect above finds them again only if the project still holds the same ones.
    PrintData* printData = model->print().get();
    ImageData* imageData = printData->image().get();
    connect(printData, &PrintData::opticalPitchChanged, this, &PrintMenuBar::refreshOpticalPitch);
    connect(printData, &PrintData::horizontalResolutionChanged, this, &PrintMenuBar::refreshHorizontalResolution);
    connect(printData, &PrintData::verticalResolutionChanged, this, &PrintMenuBar::refreshVerticalResolution);
    connect(printData, &PrintData::widthChanged, this, &PrintMenuBar::refreshWidth);
    connect(printData, &PrintData::heightChanged, this, &PrintMenuBar::refreshHeight);
    connect(imageData, &ImageData::bokehChanged, this, &PrintMenuBar::refreshBokeh);
    connect(printData, &PrintData::marginWidthChanged, this, &PrintMenuBar::refreshMarginWidth);
    connect(printData, &PrintData::marginHeightChanged, this, &PrintMenuBar::refreshMarginHeight);
    connect(printData, &PrintData::layoutOptionChanged, this, &PrintMenuBar::refreshLayoutOption);
    connect(printData, &PrintData::marginsPositionChanged, this, &PrintMenuBar::refreshMarginsPosition);
    connect(imageData, &ImageData::transitionCurveWeightChanged, this, &PrintMenuBar::refreshTransitionWeight);
    connect(imageData, &ImageData::sideImagesToBlendChanged, this, &PrintMenuBar::refreshSideImagesToBlend);

    updateView();
}

void PrintMenuBar::updateView()
{
    if (!model)
        return;
    refreshOpticalPitch();
    refreshHorizontalResolution();
    refreshVerticalResolution();
    refreshWidth();
    refreshHeight();
    refreshBokeh();
    // A changed index runs marginsPositionChanged, which may recompute a margin, so the margin
    // fields are filled after this step.
    ui->marginsPositionComboBox->setCurrentIndex(
        ui->marginsPositionComboBox->findData(print()->marginsPosition().value(), Qt::UserRole, Qt::MatchExactly));
    refreshMarginWidth();
    refreshMarginHeight();
    refreshLayoutOption();
    refreshMarginsPosition();
    refreshTransitionWeight();
    refreshSideImagesToBlend();
}

// Refreshes: record to control.

void PrintMenuBar::refreshOpticalPitch()
{
    ui->opticalPitchField->setText(toFieldText(print()->opticalPitch()));
}

void PrintMenuBar::refreshHorizontalResolution()
{
    ui->horizontalResolutionField->setText(toFieldText(print()->horizontalResolution()));
}

void PrintMenuBar::refreshVerticalResolution()
{
    ui->verticalResolutionField->setText(toFieldText(print()->verticalResolution()));
}

void PrintMenuBar::refreshWidth()
{
    ui->widthField->setText(toFieldText(print()->width()));
}

void PrintMenuBar::refreshHeight()
{
    ui->heightField->setText(toFieldText(print()->height()));
}

void PrintMenuBar::refreshBokeh()
{
    ui->bokehCheckBox->setChecked(image()->bokeh());
}

void PrintMenuBar::refreshMarginWidth()
{
    ui->marginWidthField->setText(toFieldText(print()->marginWidth()));
}

void PrintMenuBar::refreshMarginHeight()
{
    ui->marginHeightField->setText(toFieldText(print()->marginHeight()));
}

void PrintMenuBar::refreshLayoutOption()
{
    // Any layout other than Fit is shown as Crop.
    if (print()->layoutOption() == LayoutOption::FIT)
        ui->fitRadioButton->setChecked(true);
    else
        ui->cropRadioButton->setChecked(true);
}

void PrintMenuBar::refreshMarginsPosition()
{
    // The choice between Fit and Crop is offered for inside margins only; for outside margins it
    // is greyed out, but the stored layout stays as it is.
    const bool inside = print()->marginsPosition() == MarginsPosition::INSIDE;
    ui->contentLabel->setEnabled(inside);
    ui->fitRadioButton->setEnabled(inside);
    ui->cropRadioButton->setEnabled(inside);
}

void PrintMenuBar::refreshTransitionWeight()
{
    // Mended first as the curve mends it: "nan" or "1e9" must not reach the int conversion, and a
    // negative weight behaves as its absolute value.
    const double weight = TransitionCurve::effectiveWeight(image()->transitionCurveWeight().toDouble());
    // The slider runs against the weight: weight 1 is position 0, weight 0 is position 10, and 0.3
    // is position 7. The label shows the position, not the weight.
    const int position = 10 - static_cast<int>(std::floor(weight * 10.0 + 0.5));
    ui->transitionSlider->setValue(position);
    ui->transitionValueLabel->setText(QString::number(position));
}

void PrintMenuBar::refreshSideImagesToBlend()
{
    // Text that is not a decimal number reads as 0, which the spin box then moves into its own
    // range.
    ui->sideImagesToBlendField->setValue(image()->sideImagesToBlend().toInt(nullptr, 10));
}

// Edits: control to record.

void PrintMenuBar::opticalPitchFieldEditingFinished()
{
    // True means that the text really changed and that a project is set, so print() can be used
    // and an unchanged field sends no signal.
    if (storeFieldText(ui->opticalPitchField, &PrintData::opticalPitch, &PrintData::setOpticalPitch))
        emit print()->dataChanged();
}

void PrintMenuBar::horizontalResolutionFieldEditingFinished()
{
    if (storeFieldText(ui->horizontalResolutionField, &PrintData::horizontalResolution,
                       &PrintData::setHorizontalResolution))
        emit print()->dataChanged();
}

void PrintMenuBar::verticalResolutionFieldEditingFinished()
{
    if (storeFieldText(ui->verticalResolutionField, &PrintData::verticalResolution, &PrintData::setVerticalResolution))
        emit print()->dataChanged();
}

void PrintMenuBar::sideImagesToBlendEditingFinished()
{
    if (!model)
        return;
    const QString text = toRecordText(ui->sideImagesToBlendField->text());
    // The comparison ends the round trip in which refreshSideImagesToBlend sets the spin box and
    // so calls this handler again.
    if (text != image()->sideImagesToBlend())
        image()->setSideImagesToBlend(text);
}

void PrintMenuBar::transitionSliderValueChanged(int value)
{
    if (!model)
        return;
    // Reverses the mapping in refreshTransitionWeight: position 7 is stored as "0.3" and position
    // 10 as "0".
    image()->setTransitionCurveWeight(QString::number((10 - value) / 10.0, 'g', 6));
}

// Page size, margins and the locked proportions between the two margins.

void PrintMenuBar::widthFieldEditingFinished()
{
    if (!storeFieldText(ui->widthField, &PrintData::width, &PrintData::setWidth))
        return;
    // The width margin is kept and the height margin follows it. With an empty width there are no
    // proportions to hold, so both margins stay.
    if (!print()->width().isEmpty())
        updateHeightsForLockedProportions();
    emit print()->dataChanged();
}

void PrintMenuBar::heightFieldEditingFinished()
{
    if (!storeFieldText(ui->heightField, &PrintData::height, &PrintData::setHeight))
        return;
    // A new height also keeps the width margin and adapts the height margin: with width 8 and a
    // width margin of 1, raising the height from 10 to 12 moves the height margin from 1.25 to
    // 1.5.
    if (!print()->height().isEmpty())
        updateHeightsForLockedProportions();
    emit print()->dataChanged();
}

void PrintMenuBar::marginWidthFieldEditingFinished()
{
    storeMarginText(ui->marginWidthField, &PrintData::marginWidth, &PrintData::setMarginWidth, &PrintData::width,
                    &PrintMenuBar::updateHeightsForLockedProportions);
}

void PrintMenuBar::marginHeightFieldEditingFinished()
{
    storeMarginText(ui->marginHeightField, &PrintData::marginHeight, &PrintData::setMarginHeight, &PrintData::height,
                    &PrintMenuBar::updateWidthsForLockedProportions);
}

bool PrintMenuBar::storeFieldText(QLineEdit* field, TextGetter value, TextSetter setValue)
{
    if (!model)
        return false;
    PrintData* const printData = print().get();
    const QString text = toRecordText(field->text());
    // Editing can finish without a change, for instance when the field only loses focus; such a
    // case must not count as an edit.
    if (text == (printData->*value)())
        return false;
    (printData->*setValue)(text);
    return true;
}

void PrintMenuBar::storeMarginText(QLineEdit* field, TextGetter margin, TextSetter setMargin, TextGetter side,
                                   void (PrintMenuBar::*updateOtherMargin)())
{
    if (!model)
        return;
    // This copy of the pointer keeps the record alive while its setters and signals run other
    // code.
    std::shared_ptr<PrintData> const printData = print();
    const QString text = toRecordText(field->text());
    if (text == (printData.get()->*margin)())
        return;
    // With the margin cleared or the page side unknown there is no limit to test and no proportion
    // to follow, so the text is stored as it is and the other margin is left alone.
    if (text.isEmpty() || (printData.get()->*side)().isEmpty()) {
        (printData.get()->*setMargin)(text);
        emit printData->layoutChanged();
        return;
    }
    // On a side of 8 a margin of 4 is accepted and leaves no content, while 4.5 is refused.
    if (2.0 * text.toDouble() > (printData.get()->*side)().toDouble()) {
        // The record did not change and will send no signal, so the old value has to be put back
        // in the field by hand.
        field->setText(toFieldText((printData.get()->*margin)()));
        return;
    }
    (printData.get()->*setMargin)(text);
    (this->*updateOtherMargin)();
    emit printData->layoutChanged();
}

void PrintMenuBar::fitRadioButtonToggled()
{
    if (!model)
        return;
    // Being switched off also leads here; the layout is then left to cropRadioButtonToggled.
    if (ui->fitRadioButton->isChecked()) {
        print()->setLayoutOption(LayoutOption::FIT);
        // Crop lets the margins differ freely, so on the return to Fit the height margin is
        // brought back in line with the width margin.
        updateHeightsForLockedProportions();
    }
    emit print()->layoutChanged();
}

void PrintMenuBar::cropRadioButtonToggled()
{
    if (!model)
        return;
    if (ui->cropRadioButton->isChecked())
        print()->setLayoutOption(LayoutOption::CROP);
    emit print()->layoutChanged();
}

void PrintMenuBar::marginsPositionChanged()
{
    if (!model)
        return;
    const int value = ui->marginsPositionComboBox->currentData(Qt::UserRole).toInt();
    // A value without a matching entry gives null and leaves the stored position and margins
    // unchanged.
    MarginsPosition const* position = Enum<MarginsPosition>::map().value(value, nullptr);
    if (position) {
        print()->setMarginsPosition(*position);
        if (*position == MarginsPosition::INSIDE) {
            // When both margins are set, the width margin leads; the height margin is used as the
            // source only when the width margin is empty.
            if (!print()->marginWidth().isEmpty())
                updateHeightsForLockedProportions();
            else if (!print()->marginHeight().isEmpty())
                updateWidthsForLockedProportions();
        }
    }
    emit print()->layoutChanged();
}

void PrintMenuBar::updateHeightsForLockedProportions()
{
    std::shared_ptr<PrintData> const printData = print();
    if (!proportionsLocked(*printData, printData->marginWidth()))
        return;
    const double height = printData->height().toDouble();
    const double marginHeight =
        lockedMargin(height, printData->width().toDouble(), printData->marginWidth().toDouble());
    // The setter's change signal refreshes the field through setText, which does not count as a
    // finished edit, so the two update methods never set each other off.
    printData->setMarginHeight(lockedMarginText(marginHeight, height));
}

// Mirror of updateHeightsForLockedProportions, with the height margin as the source: on a page 8
// wide and 10 high, a height margin of 2 leaves 6 * 0.8 = 4.8 of content width and so a width
// margin of 1.6.
void PrintMenuBar::updateWidthsForLockedProportions()
{
    std::shared_ptr<PrintData> const printData = print();
    if (!proportionsLocked(*printData, printData->marginHeight()))
        return;
    const double width = printData->width().toDouble();
    const double marginWidth =
        lockedMargin(width, printData->height().toDouble(), printData->marginHeight().toDouble());
    printData->setMarginWidth(lockedMarginText(marginWidth, width));
}
