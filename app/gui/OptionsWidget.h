#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QSlider;

namespace SettingsKeys {
struct IntSetting;
}

namespace Ui {
class OptionsWidget;
}

// Content of the Options dialog: every control shows one key of the settings file and writes it
// the moment it changes; there is nothing to confirm.
class OptionsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit OptionsWidget(QWidget* parent = nullptr);
    ~OptionsWidget() override;

    // Whether the start-up could make its temporary folder inside folder.
    static bool canHoldTemporaryFolder(QString const& folder);

private:
    void showIntSetting(QSlider* slider, QLabel* label, QVariant const& stored,
                        SettingsKeys::IntSetting const& setting);
    void writeIntSetting(QLabel* label, char const* key, int value);
    void chooseTmpDir();

    std::unique_ptr<Ui::OptionsWidget> ui;
};
