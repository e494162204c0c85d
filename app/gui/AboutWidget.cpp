/*
 * Fills the About form: the constructor builds the widgets, loads the texts through updateView,
 * then picks the tab. The agreement is read from a Qt resource as UTF-8, gets its version numbers
 * filled in, and is then shown as HTML.
 */
#include "AboutWidget.h"

#include "ui_AboutWidget.h"

#include "Config.h"

#include <QFile>
#include <QTextStream>

namespace {
const QString RELEASE_DATE = QStringLiteral("2020-09-01");
const QString SITE = QStringLiteral("https://corvanta.example/ondrix");
const QString AGREEMENT_RESOURCE = QStringLiteral(":/resources/license/eula.html");
} // namespace

AboutWidget::AboutWidget(Type type, QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::AboutWidget>())
{
    ui->setupUi(this);
    updateView();
    // AGREEMENT is 2 while the dialog has two tabs: map the type, never use it as an index.
    ui->tabWidget->setCurrentWidget(type == AGREEMENT ? ui->licenceTab : ui->creditsTab);
}

// Defined here because the unique_ptr must see the complete Ui::AboutWidget to delete it, and the
// header only forward-declares that type.
AboutWidget::~AboutWidget() = default;

void AboutWidget::updateView()
{
    const Version version = Config::getVersion();
    ui->topLeftLabel->setText(tr("Version: %1<br/>").arg(version.getStandardVersion()) +
                              tr("Date: %1").arg(RELEASE_DATE));
    // arg() replaces both occurrences of %1, so the address is link target and visible text.
    ui->topRightLabel->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(SITE));

    QString agreement;
    QFile file(AGREEMENT_RESOURCE);
    // Without the resource the Licence tab stays empty.
    if (file.open(QIODevice::ReadOnly)) {
        QTextStream stream(&file);
        stream.setCodec("UTF-8");
        agreement = stream.readAll();
        file.close();
    }
    ui->eulaField->setHtml(fillAgreement(agreement, version));
    ui->eulaField->setReadOnly(true);
}

QString AboutWidget::fillAgreement(QString text, Version const& version)
{
    // Works on the by-value copy: with version 3.1, "${majorVersion}.${minorVersion}" becomes
    // "3.1". Empty text stays empty.
    text.replace(QStringLiteral("${majorVersion}"), version.getMajorVersion(), Qt::CaseSensitive);
    text.replace(QStringLiteral("${minorVersion}"), version.getMinorVersion(), Qt::CaseSensitive);
    return text;
}
