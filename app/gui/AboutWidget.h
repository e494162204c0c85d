#pragma once

#include "Version.h"

#include <QWidget>

#include <memory>

namespace Ui {
class AboutWidget;
}

// Content of the About dialog: the splash picture with version, date and the maker's site on one
// tab, the end-user agreement for this major and minor version on the other.
class AboutWidget : public QWidget
{
    Q_OBJECT

public:
    // Which tab is current when the form opens. The values are not tab indices.
    enum Type
    {
        ABOUT = 0,
        AGREEMENT = 2,
    };

    explicit AboutWidget(Type type, QWidget* parent = nullptr);
    ~AboutWidget() override;

    void updateView();
    // The agreement's "${majorVersion}" and "${minorVersion}", everywhere and case-sensitive.
    static QString fillAgreement(QString text, Version const& version);

private:
    std::unique_ptr<Ui::AboutWidget> ui;
};
