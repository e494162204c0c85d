/*
 * Binds the panel's controls to the SimulationData of the current project. A finished edit is
 * converted and written to the record, and the record's signals run the matching refresh methods,
 * which convert the other way. The edit handlers use the project without testing for it, so
 * setModel() has to hand one over before the user can edit. The image line follows the file on
 * disk as well as the record, through a watcher that is set up again on each refresh.
 */
#include "SimulationMenuBar.h"

#include "ui_SimulationMenuBar.h"

#include "DoubleValidator.h"
#include "FieldText.h"
#include "data/ProjectData.h"
#include "data/SimulationData.h"

#include "ImageHeader.h"
#include <QAction>
#include <QDebug>

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFontMetrics>
#include <QIcon>
#include <QLocale>

using namespace FieldText;

namespace {
constexpr int MAX_FIELD_LENGTH = 10;

// True when the stored colour text already names the colour shown, whatever its spelling.
bool namesColor(QString const& text, QColor const& color)
{
    // Colours are compared after parsing, so "white" matches "#ffffff". Text that Qt cannot parse
    // gives an invalid colour and counts as no match, which lets the caller store a proper one.
    const QColor stored(text);
    return stored.isValid() && stored == color;
}
} // namespace

SimulationMenuBar::SimulationMenuBar(QAction* loadInterlacedImageAction, QAction* simulateAction, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::SimulationMenuBar>()), imageWatcher(new QFileSystemWatcher(this))
{
    ui->setupUi(this);
    // A print written again under the same name (in place, renamed over the old one, or new) changes its size.
    connect(imageWatcher, &QFileSystemWatcher::fileChanged, this, &SimulationMenuBar::refreshImageInfo);
    connect(imageWatcher, &QFileSystemWatcher::directoryChanged, this, &SimulationMenuBar::refreshImageInfo);

    ui->interlacedImage->setPixmap(
        QIcon::fromTheme(QStringLiteral("load-interlaced-image")).pixmap(21, 21, QIcon::Normal, QIcon::Off));

    ui->angleOfViewField->setValidator(new DoubleValidator(0, 99, 5, this));
    ui->angleOfViewField->setPlaceholderText(rangePlaceholder(QStringLiteral("10"), QStringLiteral("70")));
    ui->angleOfViewField->setMaxLength(MAX_FIELD_LENGTH);
    connect(ui->angleOfViewField, &QLineEdit::editingFinished, this, &SimulationMenuBar::angleOfViewEditingFinished);

    ui->interlacingDistanceField->setValidator(new DoubleValidator(0, 9999, 5, this));
    ui->interlacingDistanceField->setPlaceholderText(rangePlaceholder(QStringLiteral("5"), QStringLiteral("200")));
    ui->interlacingDistanceField->setMaxLength(MAX_FIELD_LENGTH);
    connect(ui->interlacingDistanceField, &QLineEdit::editingFinished, this,
            &SimulationMenuBar::interlacingDistanceEditingFinished);

    // The panel becomes the owner of the action and deletes it with its other children, so the
    // caller must not keep using it after the panel is gone.
    loadInterlacedImageAction->setParent(this);
    connect(ui->loadInterlacedImageButton, &QAbstractButton::clicked, loadInterlacedImageAction, &QAction::trigger);

    simulateAction->setParent(this);
    // The caption is copied once; a later change of the action's text does not reach the button.
    ui->simulateButton->setText(simulateAction->text());
    connect(ui->simulateButton, &QAbstractButton::clicked, simulateAction, &QAction::trigger);

    // The look's style sheet colours the text through this name.
    ui->imageInfoField->setObjectName(QStringLiteral("ImageInfoField"));

    ui->frameField->setValidator(new DoubleValidator(0, 99, 5, this));
    ui->frameField->setPlaceholderText(rangePlaceholder(QStringLiteral("0"), QStringLiteral("5")));
    ui->frameField->setMaxLength(MAX_FIELD_LENGTH);
    connect(ui->frameField, &QLineEdit::editingFinished, this, &SimulationMenuBar::frameSizeEditingFinished);

    ui->frameColorPanel->setFrameSize(4);
    // A stored text that already names the colour shown ("#FFFFFF", "white") is left as it is, so that
    // merely showing a project does not mark it edited; anything else is stored in #rrggbb form.
    connect(ui->frameColorPanel, &ColorBox::colorSelected, this, [this](QColor const& color) {
        if (!namesColor(simulation()->borderColor(), color))
            simulation()->setBorderColor(color.name());
    });
    connect(ui->backgroundColorPanel, &ColorBox::colorSelected, this, [this](QColor const& color) {
        if (!namesColor(simulation()->backgroundColor(), color))
            simulation()->setBackgroundColor(color.name());
    });

    // The signal also fires when updateView() changes the tick. The handler then writes back the
    // value that was just read from the record.
    connect(ui->hideRegistreationCheckBox, &QCheckBox::stateChanged, this,
            &SimulationMenuBar::registrationStateChanged);
}

SimulationMenuBar::~SimulationMenuBar() = default;

// Needs a project: the model is dereferenced without a test, so callers check it first or run only
// once one is set.
std::shared_ptr<SimulationData> SimulationMenuBar::simulation() const
{
    return model->simulation();
}

void SimulationMenuBar::setModel(std::shared_ptr<ProjectData> const& project)
{
    // The connections hang on the SimulationData and not on the project, so they must be dropped
    // while the old project is still held. This relies on a project returning the same
    // SimulationData object that was connected earlier.
    if (model)
        disconnect(model->simulation().get(), nullptr, this, nullptr);
    model = project;
    if (!model)
        return;

    SimulationData* data = model->simulation().get();
    connect(data, &SimulationData::angleOfViewChanged, this, &SimulationMenuBar::refreshAngleOfView);
    connect(data, &SimulationData::interlacingDistanceChanged, this, &SimulationMenuBar::refreshInterlacingDistance);
    connect(data, &SimulationData::borderSizeChanged, this, &SimulationMenuBar::refreshBorderSize);
    connect(data, &SimulationData::borderColorChanged, this, &SimulationMenuBar::refreshBorderColor);
    connect(data, &SimulationData::backgroundColorChanged, this, &SimulationMenuBar::refreshBackgroundColor);
    // These two signals have no refresh of their own, so they redraw the whole panel. A new file
    // name reaches refreshImageInfo() this way.
    connect(data, &SimulationData::inputImageFileNameChanged, this, &SimulationMenuBar::updateView);
    connect(data, &SimulationData::registrationVisibilityChanged, this, &SimulationMenuBar::updateView);

    updateView();
}

void SimulationMenuBar::updateView()
{
    if (!model)
        return;
    refreshAngleOfView();
    refreshInterlacingDistance();
    refreshBorderSize();
    refreshBorderColor();
    refreshBackgroundColor();
    ui->hideRegistreationCheckBox->setChecked(!simulation()->isRegistrationVisible());
    refreshImageInfo();
}

// Edits: control to record.

void SimulationMenuBar::angleOfViewEditingFinished()
{
    // Field text and record text may differ in form: toRecordText is applied on the way in and
    // toFieldText when the value is shown again.
    simulation()->setAngleOfView(toRecordText(ui->angleOfViewField->text()));
    qDebug() << "Angle of view" << simulation()->angleOfView();
}

void SimulationMenuBar::interlacingDistanceEditingFinished()
{
    simulation()->setInterlacingDistance(toRecordText(ui->interlacingDistanceField->text()));
}

void SimulationMenuBar::frameSizeEditingFinished()
{
    simulation()->setBorderSize(toRecordText(ui->frameField->text()));
}

void SimulationMenuBar::registrationStateChanged()
{
    // A ticked "Hide registration" means the pattern is not shown.
    simulation()->setRegistrationVisible(!ui->hideRegistreationCheckBox->isChecked());
}

// Refreshes: record to control.

void SimulationMenuBar::refreshAngleOfView()
{
    ui->angleOfViewField->setText(toFieldText(simulation()->angleOfView()));
}

void SimulationMenuBar::refreshInterlacingDistance()
{
    ui->interlacingDistanceField->setText(toFieldText(simulation()->interlacingDistance()));
}

void SimulationMenuBar::refreshBorderSize()
{
    ui->frameField->setText(toFieldText(simulation()->borderSize()));
}

void SimulationMenuBar::refreshBorderColor()
{
    ui->frameColorPanel->setColor(QColor(simulation()->borderColor()));
}

void SimulationMenuBar::refreshBackgroundColor()
{
    ui->backgroundColorPanel->setColor(QColor(simulation()->backgroundColor()));
}

// Begins by hiding the label and dropping the old watches, so that an early return leaves nothing
// behind from the previous image.
void SimulationMenuBar::refreshImageInfo()
{
    ui->imageInfoField->hide();
    ui->imageInfoField->clear();
    // Qt prints a warning when removePaths gets an empty list, hence the test.
    if (!imageWatcher->files().isEmpty())
        imageWatcher->removePaths(imageWatcher->files());
    if (!imageWatcher->directories().isEmpty())
        imageWatcher->removePaths(imageWatcher->directories());
    if (!model)
        return;
    const QString path = simulation()->inputImageFileName();
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    // Qt stops watching a file once it is removed or renamed, so the path has to be added anew on
    // each refresh.
    if (file.exists())
        imageWatcher->addPath(path);
    // The folder is watched even when the file is missing, so a print that appears later still
    // triggers a refresh.
    if (file.absoluteDir().exists())
        imageWatcher->addPath(file.absolutePath());
    // Only the header is read: the panel never decodes the print, and a FIFO or device is never opened.
    const QSize size = ImageHeader::size(path);
    // The watches are already in place here. A file whose header cannot be read yet, perhaps
    // because it is still being written, stays hidden and is tried again at the next change.
    if (!size.isValid())
        return;
    // Shortening comes before escaping. The other way round, an entity such as "&amp;" could be
    // cut in half, and its extra characters would count towards the width.
    const QString name =
        ui->imageInfoField->fontMetrics().elidedText(file.fileName(), Qt::ElideRight, ui->imageInfoField->width());
    // The name is plain text inside a rich-text label: markup in it must show as typed.
    ui->imageInfoField->setText(name.toHtmlEscaped() + QStringLiteral("<br>") + QString::number(size.width()) +
                                QStringLiteral(" x ") + QString::number(size.height()));
    ui->imageInfoField->show();
}
