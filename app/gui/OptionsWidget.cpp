#include "OptionsWidget.h"

#include "ui_OptionsWidget.h"

#include "Config.h"
#include "SettingsKeys.h"
#include "TemporaryDir.h"

#include "FileUtils.h"
#include "SessionSettings.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>

namespace {
const QString LIGHT_THEME = QStringLiteral("Light");
const QString DARK_THEME = QStringLiteral("Dark");

// One settings object per write, closed at once, which stores the file.
void writeSetting(char const* key, QVariant const& value)
{
    SessionSettings settings(Config::getSettingsFile());
    settings.setValue(QString::fromLatin1(key), value);
}
} // namespace

OptionsWidget::OptionsWidget(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::OptionsWidget>())
{
    ui->setupUi(this);

    struct IntControl
    {
        QSlider* slider;
        QLabel* label;
        SettingsKeys::IntSetting const& setting;
    };
    const IntControl intControls[] = {
        {ui->onlineSamplesSlider, ui->onlineSamplesValueLabel, SettingsKeys::ONLINE_SAMPLES_SETTING},
        {ui->offlineSamplesSlider, ui->offlineSamplesValueLabel, SettingsKeys::OFFLINE_SAMPLES_SETTING},
        {ui->depthToolParallaxSlider, ui->depthToolParallaxValueLabel, SettingsKeys::DEPTH_TOOL_MAX_PARALLAX_SETTING},
        {ui->framesPerDegreeSlider, ui->framesPerDegreeValueLabel, SettingsKeys::FRAMES_PER_DEGREE_SETTING},
    };
    for (IntControl const& control : intControls) {
        // The ranges are the readers' ones, so what the form shows is what the program uses.
        control.slider->setRange(control.setting.minimum, control.setting.maximum);
        QLabel* label = control.label;
        const char* key = control.setting.key;
        connect(control.slider, &QAbstractSlider::valueChanged, this,
                [this, label, key](int value) { writeIntSetting(label, key, value); });
    }

    {
        SessionSettings settings(Config::getSettingsFile());
        for (IntControl const& control : intControls)
            showIntSetting(control.slider, control.label, settings.value(QString::fromLatin1(control.setting.key)),
                           control.setting);

        ui->themeComboBox->addItem(tr("Light"), LIGHT_THEME);
        ui->themeComboBox->addItem(tr("Dark"), DARK_THEME);
        // An unknown theme shows no entry and stays in the file until the user picks one.
        ui->themeComboBox->setCurrentIndex(ui->themeComboBox->findData(
            settings.value(SettingsKeys::THEME).toString(), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
        connect(ui->themeComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
            writeSetting(SettingsKeys::THEME, ui->themeComboBox->itemData(index).toString());
        });

        ui->tmpDirField->setText(settings.value(SettingsKeys::SYSTEM_TMP_DIR).toString());
        connect(ui->tmpDirButton, &QAbstractButton::clicked, this, &OptionsWidget::chooseTmpDir);

        struct BoolControl
        {
            QCheckBox* box;
            char const* key;
        };
        const BoolControl boolControls[] = {
            {ui->interlacerToKeepHeightCheckBox, SettingsKeys::INTERLACER_TO_KEEP_HEIGHT},
            {ui->denoiserEnabledCheckBox, SettingsKeys::DENOISER_ENABLED},
            {ui->autoLoadInterlacedImageCheckBox, SettingsKeys::AUTO_LOAD_INTERLACED_IMAGE},
        };
        for (BoolControl const& control : boolControls) {
            QCheckBox* box = control.box;
            const char* key = control.key;
            // Connected after the value is set, so that building the form writes nothing for them.
            box->setChecked(settings.value(QString::fromLatin1(key)).toBool());
            connect(box, &QCheckBox::stateChanged, this, [box, key] { writeSetting(key, box->isChecked()); });
        }
    }

    ui->tabWidget->setCurrentWidget(ui->generalTab);
}

OptionsWidget::~OptionsWidget() = default;

void OptionsWidget::showIntSetting(QSlider* slider, QLabel* label, QVariant const& stored,
                                   SettingsKeys::IntSetting const& setting)
{
    // A value outside the range, or not a number, is shown and written as the value every reader
    // of the key uses instead, so the file never disagrees with the form.
    const int value = SettingsKeys::boundedValue(stored, setting);
    label->setText(QString::number(value));
    const bool moved = slider->value() != value;
    slider->setValue(value);
    bool isNumber = false;
    const bool storedAsShown = stored.toLongLong(&isNumber) == value && isNumber;
    if (!moved && !storedAsShown)
        writeIntSetting(label, setting.key, value);
}

void OptionsWidget::writeIntSetting(QLabel* label, char const* key, int value)
{
    label->setText(QString::number(value));
    writeSetting(key, value);
}

bool OptionsWidget::canHoldTemporaryFolder(QString const& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    // Trying is the only sure test (permissions, read-only mounts, quotas); the probe removes itself.
    const QTemporaryDir probe(TemporaryDir::runDirectoryTemplate(QDir(folder).absolutePath()));
    return probe.isValid();
}

void OptionsWidget::chooseTmpDir()
{
    QString current;
    {
        SessionSettings settings(Config::getSettingsFile());
        current = settings.value(SettingsKeys::SYSTEM_TMP_DIR).toString();
    }
    const QString folder = FileUtils::getOpenFolder(this, tr("Select temp directory"), current);
    if (folder.isEmpty())
        return;
    // A folder the next start could not use would make that start fail; keep the working one.
    if (!canHoldTemporaryFolder(folder)) {
        qWarning() << "Refused temporary folder" << folder;
        QMessageBox::warning(window(), tr("Temp directory"),
                             tr("No temporary folder can be made in\n%1\nPlease choose another folder.").arg(folder),
                             QMessageBox::Ok);
        return;
    }
    ui->tmpDirField->setText(folder);
    writeSetting(SettingsKeys::SYSTEM_TMP_DIR, folder);
}
