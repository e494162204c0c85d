/*
 * Collects the settings for generating views, either from a stereo pair or from a picture with its
 * depth map, and hands them on as a ViewsJob. The source is fixed at construction and decides
 * which fields are visible and which are read. On the generate button, job() reads the fields and
 * gathers the errors, confirm() settles what needs a question to the user, and the generated
 * signal then carries the finished request out. The work itself is not done here. Percentages in
 * the fields become fractions in the job, and paths are shown with native separators but stored
 * with forward slashes.
 */
#include "ViewsWidget.h"

#include "ui_ViewsWidget.h"

#include "Config.h"
#include "DoubleValidator.h"
#include "FieldText.h"
#include "FileUtils.h"
#include "IntValidator.h"
#include "SettingsKeys.h"
#include "actions/ActionUtils.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include <cmath>

namespace {
constexpr int COUNT_LENGTH = 2;
constexpr int NUMBER_LENGTH = 8;
constexpr double MAX_PARALLAX = 10000.0;

// A number as typed in the field, in the default locale; NaN when it is none, for the job's check to refuse.
double fieldNumber(QLineEdit const* field)
{
    bool ok = false;
    const double value = FieldText::toRecordText(field->text().trimmed()).toDouble(&ok);
    return ok ? value : std::nan("");
}
} // namespace

ViewsWidget::ViewsWidget(ViewsJob::Source source, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::ViewsWidget>()), m_source(source)
{
    ui->setupUi(this);
    const bool pair = source == ViewsJob::Source::STEREO_PAIR;
    // A widget missing from both lists is shown for both sources, so a new field for one source
    // has to be added to its list.
    const QList<QWidget*> pairOnly{ui->leftLabel,       ui->leftField,    ui->leftButton,  ui->rightLabel,
                                   ui->rightField,      ui->rightButton,  ui->beyondLabel, ui->beyondField,
                                   ui->beyondUnitLabel, ui->alignCheckBox};
    const QList<QWidget*> depthOnly{ui->pictureLabel,      ui->pictureField, ui->pictureButton, ui->depthLabel,
                                    ui->depthField,        ui->depthButton,  ui->parallaxLabel, ui->parallaxField,
                                    ui->parallaxUnitLabel, ui->stillLabel,   ui->stillField,    ui->stillUnitLabel};
    for (QWidget* widget : pairOnly)
        widget->setVisible(pair);
    for (QWidget* widget : depthOnly)
        widget->setVisible(!pair);

    ui->countField->setValidator(new IntValidator(0, ViewsJob::MAX_COUNT, this));
    ui->countField->setMaxLength(COUNT_LENGTH);
    ui->countField->setPlaceholderText(
        FieldText::rangePlaceholder(QString::number(ViewsJob::MIN_COUNT), QString::number(ViewsJob::MAX_COUNT)));
    ui->countField->setText(QString::number(ViewsJob::DEFAULT_COUNT));

    // The field is in percent while MAX_BEYOND is a fraction: a limit of 0.5 would allow up to 50
    // here. job() divides by 100 again.
    ui->beyondField->setValidator(new DoubleValidator(0.0, ViewsJob::MAX_BEYOND * 100.0, 1, this));
    ui->beyondField->setMaxLength(NUMBER_LENGTH);
    ui->beyondField->setPlaceholderText(
        FieldText::rangePlaceholder(QStringLiteral("0"), QString::number(ViewsJob::MAX_BEYOND * 100.0)));
    ui->beyondField->setText(QStringLiteral("0"));

    ui->parallaxField->setValidator(new DoubleValidator(0.0, MAX_PARALLAX, 1, this));
    ui->parallaxField->setMaxLength(NUMBER_LENGTH);
    ui->parallaxField->setPlaceholderText(
        FieldText::rangePlaceholder(QStringLiteral("0"), QString::number(MAX_PARALLAX)));

    ui->stillField->setValidator(new DoubleValidator(0.0, 100.0, 1, this));
    ui->stillField->setMaxLength(NUMBER_LENGTH);
    ui->stillField->setPlaceholderText(FieldText::rangePlaceholder(QStringLiteral("0"), QStringLiteral("100")));
    ui->stillField->setText(QStringLiteral("0"));

    // The format travels as item data, so job() depends neither on the translated text nor on the
    // order of the entries.
    ui->formatComboBox->addItem(tr("PNG"), int(ViewsJob::Format::PNG));
    ui->formatComboBox->addItem(tr("JPEG (quality 95)"), int(ViewsJob::Format::JPEG));

    connect(ui->leftButton, &QAbstractButton::clicked, this,
            [this] { choosePicture(ui->leftField, tr("Left picture")); });
    connect(ui->rightButton, &QAbstractButton::clicked, this,
            [this] { choosePicture(ui->rightField, tr("Right picture")); });
    connect(ui->pictureButton, &QAbstractButton::clicked, this,
            [this] { choosePicture(ui->pictureField, tr("Picture")); });
    connect(ui->depthButton, &QAbstractButton::clicked, this,
            [this] { choosePicture(ui->depthField, tr("Depth map")); });
    connect(ui->folderButton, &QAbstractButton::clicked, this, &ViewsWidget::chooseFolder);
    // The folder follows the left picture or the single picture, the same one that outputsFor
    // names the views after. The right picture and the depth map do not affect it.
    connect(ui->leftField, &QLineEdit::textChanged, this, &ViewsWidget::proposeFolder);
    connect(ui->pictureField, &QLineEdit::textChanged, this, &ViewsWidget::proposeFolder);
    connect(ui->generateButton, &QPushButton::clicked, this, &ViewsWidget::generate);
}

ViewsWidget::~ViewsWidget() = default;

// Setting the left field also proposes its folder through textChanged, just as typing would.
void ViewsWidget::setPair(QString const& left, QString const& right)
{
    ui->leftField->setText(QDir::toNativeSeparators(left));
    ui->rightField->setText(QDir::toNativeSeparators(right));
}

bool ViewsWidget::replacesSequence() const
{
    return ui->replaceRadioButton->isChecked();
}

QString ViewsWidget::dialogTitle() const
{
    return m_source == ViewsJob::Source::STEREO_PAIR ? tr("Views from Stereo Pair") : tr("Views from Depth Map");
}

void ViewsWidget::proposeFolder(QString const& picture)
{
    const QString current = ui->folderField->text();
    // A folder the user entered is kept. The proposal replaces an empty field or its own earlier
    // proposal: after "/a/left.png" proposed "/a", choosing "/b/left.png" changes it to "/b", but
    // not if the field was edited to "/out" in between.
    if (!current.isEmpty() && current != m_proposedFolder)
        return;
    // Remembered in the same native form as the field shows, or the comparison above would fail
    // next time. An emptied picture field withdraws the proposal.
    m_proposedFolder =
        picture.trimmed().isEmpty() ? QString() : QDir::toNativeSeparators(QFileInfo(picture.trimmed()).absolutePath());
    ui->folderField->setText(m_proposedFolder);
}

void ViewsWidget::choosePicture(QLineEdit* field, QString const& caption)
{
    const QString filter = tr("Images (*.jpg *.jpeg *.png *.tif *.tiff)");
    const QString path = FileUtils::getOpenFile(window(), caption, Config::getSettingsFile(),
                                                SettingsKeys::LAST_OPEN_DIR, filter, filter);
    // An empty path means nothing was chosen; the field then keeps its text.
    if (!path.isEmpty())
        field->setText(QDir::toNativeSeparators(path));
}

void ViewsWidget::chooseFolder()
{
    const QString folder = FileUtils::getOpenFolder(window(), tr("Folder of the views"), ui->folderField->text());
    if (!folder.isEmpty())
        ui->folderField->setText(QDir::toNativeSeparators(folder));
}

// Goes through all the fields rather than stopping at the first error, so that the user sees the
// complaints together. The returned job is meant for use when nothing was added to errors.
ViewsJob ViewsWidget::job(QStringList& errors) const
{
    ViewsJob job;
    job.source = m_source;
    auto path = [](QLineEdit const* field) { return QDir::fromNativeSeparators(field->text().trimmed()); };
    if (m_source == ViewsJob::Source::STEREO_PAIR) {
        job.left = path(ui->leftField);
        job.right = path(ui->rightField);
        if (job.left.isEmpty())
            errors << tr("Choose the left picture.");
        if (job.right.isEmpty())
            errors << tr("Choose the right picture.");
    } else {
        job.picture = path(ui->pictureField);
        job.depth = path(ui->depthField);
        if (job.picture.isEmpty())
            errors << tr("Choose the picture.");
        if (job.depth.isEmpty())
            errors << tr("Choose the depth map.");
    }

    if (ui->countField->text().trimmed().isEmpty())
        errors << tr("Enter the number of views.");
    // Text that is no whole number gives 0 here, and so does an empty field, which has its own
    // message above.
    job.count = ui->countField->text().trimmed().toInt();

    if (m_source == ViewsJob::Source::STEREO_PAIR) {
        if (ui->beyondField->text().trimmed().isEmpty())
            errors << tr("Enter how far the views go beyond each end.");
        // From percent to a fraction: "25" becomes 0.25. Text that is no number stays NaN through
        // the division.
        job.beyond = fieldNumber(ui->beyondField) / 100.0;
        job.alignPair = ui->alignCheckBox->isChecked();
    } else {
        if (ui->parallaxField->text().trimmed().isEmpty())
            errors << tr("Enter the largest parallax.");
        // Taken as typed, unlike the percentages around it.
        job.parallax = fieldNumber(ui->parallaxField);
        if (ui->stillField->text().trimmed().isEmpty())
            errors << tr("Enter the grey level that stays still.");
        job.still = fieldNumber(ui->stillField) / 100.0;
    }

    // Has to be set before outputsFor is called below, which reads the source, the first picture,
    // the count and the format from the job.
    job.format = ViewsJob::Format(ui->formatComboBox->currentData().toInt());
    const QString folder = path(ui->folderField);
    // With no usable folder the outputs are not filled in, and the error stops the run before they
    // are needed.
    if (folder.isEmpty())
        errors << tr("Choose the folder of the views.");
    else if (!QFileInfo(folder).isDir())
        errors << tr("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder));
    else
        job.outputs = outputsFor(job, folder);
    return job;
}

// For a left picture "rose.left.tif" and JPEG the pattern is "rose.left_view_[##].jpg" in the
// given folder: completeBaseName removes just the last extension.
QStringList ViewsWidget::outputsFor(ViewsJob const& job, QString const& folder)
{
    const QString first = job.source == ViewsJob::Source::STEREO_PAIR ? job.left : job.picture;
    QString base = QFileInfo(first).completeBaseName();
    // Happens for an empty path, or for a file named just ".png", whose part before the last dot
    // is empty.
    if (base.isEmpty())
        base = QStringLiteral("view");
    const QString suffix = job.format == ViewsJob::Format::JPEG ? QStringLiteral(".jpg") : QStringLiteral(".png");
    const QString pattern = QDir(folder).absoluteFilePath(base + QStringLiteral("_view_[##]") + suffix);
    // The count is read from text and could be negative, so it is held at 0 or more.
    return ViewsJob::numberedPaths(pattern, std::max(job.count, 0));
}

// Returns true when generation may go on. The job is changed in place: agreeing to scale the right
// picture sets scaleRight, and the caller must pass on this same job.
bool ViewsWidget::confirm(ViewsJob& job, QWidget* parent)
{
    const QString title =
        job.source == ViewsJob::Source::STEREO_PAIR ? tr("Views from Stereo Pair") : tr("Views from Depth Map");
    ViewsJob::Check check = job.check();
    if (check.problem == ViewsJob::Problem::SIZES_DIFFER) {
        const QString question = tr("%1\nScale the right picture to the size of the left one?").arg(check.message);
        if (QMessageBox::question(parent, title, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) !=
            QMessageBox::Yes)
            return false;
        job.scaleRight = true;
        // Checked again with scaling allowed, since the first result is out of date and another
        // problem may now be the one to report. If the sizes are still refused, the message is
        // shown as an ordinary error instead of asking twice.
        check = job.check();
    }
    if (check.problem != ViewsJob::Problem::NONE)
        return ActionUtils::showErrors({check.message}, parent);

    // The files are looked up after the checks, so nobody is asked about replacing files for a job
    // that cannot run.
    QStringList existing;
    for (const QString& output : job.outputs) {
        if (QFileInfo::exists(output))
            existing << output;
    }
    if (existing.isEmpty())
        return true;
    const QString first = QFileInfo(existing.first()).fileName();
    // The first file is named and the others are counted: with three existing files the text names
    // one and speaks of 2 more. tr() fills in %n, which leaves %1 for arg().
    const QString question =
        existing.size() == 1
            ? tr("%1 already exists.\nDo you want to replace it?").arg(first)
            : tr("%1 and %n more view(s) already exist.\nDo you want to replace them?", nullptr, existing.size() - 1)
                  .arg(first);
    // No is the default button, so pressing Enter without reading does not replace files.
    return QMessageBox::warning(parent, title, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

void ViewsWidget::generate()
{
    QStringList errors;
    ViewsJob request = job(errors);
    // A false result ends the attempt with the dialog still open, so the entries can be corrected.
    if (!ActionUtils::showErrors(errors, window()))
        return;
    if (!confirm(request, window()))
        return;
    // Emitted while the dialog is still open; directly connected receivers finish before it is
    // accepted.
    emit generated(request, replacesSequence());
    // The widget may also sit in a window that is no dialog, and then there is nothing to close.
    if (auto* dialog = qobject_cast<QDialog*>(window()))
        dialog->accept();
}
