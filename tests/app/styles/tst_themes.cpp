/*
 * Checks that switching the application between its light and dark looks changes icons, palette,
 * style sheet and standard pixmaps as intended. Everything goes through the one global application
 * object: a test applies a theme, then reads the result back from that object, from a fresh widget
 * or from pixels drawn into an image. Because that state is global, plain Fusion is restored after
 * each run, so no test may rely on what an earlier one left. Tables in the slots ending in _data
 * feed the slot of the same name, and the helpers ahead of the class turn icons and painted items
 * into comparable images.
 */
#include "TestSupport.h"

#include "styles/DarkStyle.h"
#include "styles/LightStyle.h"
#include "styles/ThemeUtils.h"
#include "styles/ThumbListViewStyle.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOptionViewItem>
#include <QSvgRenderer>
#include <cmath>

// QtTest keeps table values in QVariants, so the enum types used as columns below must be known to
// the meta-type system.
Q_DECLARE_METATYPE(Theme)
Q_DECLARE_METATYPE(QStyle::StandardPixmap)
Q_DECLARE_METATYPE(QPalette::ColorGroup)
Q_DECLARE_METATYPE(QPalette::ColorRole)

namespace {
// File names without folder or extension, shared by both themes. The number of entries is compared
// with the number of files in each theme's folder, so an icon added or removed there must be added
// or removed here too, and a name listed twice makes that count fail.
const QStringList kIconNames = {"add-images",
                                "anaglyph",
                                "anaglyph-view",
                                "angle-bottom-left",
                                "angle-bottom-right",
                                "angle-top-left",
                                "angle-top-right",
                                "application-exit",
                                "application-icon",
                                "bandings",
                                "cogs",
                                "color-picker",
                                "computer",
                                "depth-of-field",
                                "depth-of-field-2",
                                "depth-tool",
                                "depth-tool-reset",
                                "dialog-apply",
                                "dialog-cancel",
                                "dialog-close",
                                "dialog-error",
                                "dialog-information",
                                "dialog-no",
                                "dialog-ok",
                                "dialog-question",
                                "dialog-warning",
                                "dialog-yes",
                                "document",
                                "document-new",
                                "document-open",
                                "document-save",
                                "document-save-as",
                                "drive-harddisk",
                                "duplicate",
                                "edit-delete",
                                "edit-delete-2",
                                "edit-delete-3",
                                "extend-sequence",
                                "eye",
                                "eye-barred",
                                "field-locked",
                                "field-unlocked",
                                "file-dialog-detailed-view",
                                "file-dialog-list-view",
                                "folder",
                                "folder-new",
                                "folder-remote",
                                "go-down",
                                "go-next",
                                "go-previous",
                                "go-up",
                                "gray-anaglyph",
                                "hamburger-menu",
                                "help-about",
                                "image-x-generic",
                                "interlace",
                                "load-images",
                                "load-images-2",
                                "load-interlaced-image",
                                "measure-tool",
                                "media-floppy",
                                "menu-collapse",
                                "menu-expand",
                                "more",
                                "overlapped-images",
                                "pitch-test",
                                "preferences-system",
                                "screenshot",
                                "simulate",
                                "single-view",
                                "stereo-base",
                                "stretch-vertically",
                                "swap-sequence",
                                "system-licence",
                                "system-search",
                                "trim-sequence",
                                "user-desktop",
                                "user-home",
                                "video",
                                "zoom-fit-best",
                                "zoom-in",
                                "zoom-original",
                                "zoom-out"};

// Serves both as the icon theme's name and as its folder under :/icons. Any value other than LIGHT
// gives the dark name.
QString themeName(Theme theme)
{
    return theme == Theme::LIGHT ? QStringLiteral("light-style") : QStringLiteral("dark-style");
}

// Opaque pixels of an icon rendered at size, and their mean luminance (0 to 255).
int opaquePixels(const QImage& image, double* meanLuminance = nullptr)
{
    // The count is returned and the mean goes out through the pointer, which may be null when a
    // caller needs only the count.
    int count = 0;
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Pixels less than half opaque, such as the faint outer edge of an antialiased shape,
            // count neither as area nor towards the mean.
            if (qAlpha(pixel) < 128)
                continue;
            ++count;
            // The weights add up to 1, so white gives 255 and black 0, while pure red gives 0.299
            // * 255, about 76.
            sum += 0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel);
        }
    }
    // An image with no opaque pixel reports a mean of 0 instead of dividing by zero.
    if (meanLuminance)
        *meanLuminance = count ? sum / count : 0;
    return count;
}

// The share of the square covered, each pixel weighted by its opacity.
double inkCoverage(const QImage& image)
{
    // Two pixels at half opacity count as one full pixel, so thin antialiased strokes are not lost
    // as they would be with a threshold. The image must not be empty, or the final division is 0
    // by 0.
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            sum += qAlpha(image.pixel(x, y)) / 255.0;
    }
    return sum / (image.width() * image.height());
}

// One fixed, non-premultiplied format lets the pixel helpers read true colours, and lets two
// results be compared with ==, which treats images of different formats as different. An icon that
// cannot be drawn gives a null image, so callers check size or content before they trust an
// equality.
QImage render(const QIcon& icon, int size, QIcon::Mode mode = QIcon::Normal)
{
    return icon.pixmap(size, size, mode, QIcon::Off).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The palette an application gets from plain Fusion, before any look is applied.
QPalette fusionPalette()
{
    // The style goes in first, so that the palette reset after it settles on Fusion's colours and
    // not on those of the style being replaced. The application takes ownership of the new style
    // and deletes the old one, so pointers to the earlier style are dead after this call.
    qApp->setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    qApp->setPalette(QPalette());
    return qApp->palette();
}

// Draws one list item without text or icon on a transparent 100 x 60 image. The option carries the
// check state but not the feature flag that asks for a check box, so Fusion draws the same for
// each state and a difference between states must come from the style under test.
QImage paintItem(QStyle& style, Qt::CheckState checkState, QStyle::State state = QStyle::State_Enabled)
{
    QImage image(100, 60, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without the fill, two paintings of the same item could
    // differ at random.
    image.fill(Qt::transparent);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.state = state;
    option.checkState = checkState;
    QPainter painter(&image);
    style.drawControl(QStyle::CE_ItemViewItem, &option, &painter, nullptr);
    return image;
}
} // namespace

// QtTest calls the private slots by name through the meta-object. A slot with a table runs once
// per row, and each row sets the theme it needs itself.
class ThemesTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after every test function and after each table row, also when a check
    // failed and the slot returned early. The style sheet is cleared first because Qt wraps the
    // installed style while a sheet is set; Fusion then goes in unwrapped.
    void cleanup()
    {
        qApp->setStyleSheet(QString());
        fusionPalette();
    }

    void everyNameIsADrawableIconInBothThemes_data()
    {
        QTest::addColumn<Theme>("theme");
        QTest::newRow("light") << Theme::LIGHT;
        QTest::newRow("dark") << Theme::DARK;
    }

    void everyNameIsADrawableIconInBothThemes()
    {
        QFETCH(Theme, theme);
        // Must precede the icon lookups: QIcon::fromTheme searches the theme that is current when
        // it is asked.
        ThemeUtils::setTheme(*qApp, theme);
        QCOMPARE(QIcon::themeName(), themeName(theme));

        QFile index(":/icons/" + themeName(theme) + "/index.theme");
        // Text mode turns CRLF into a bare line feed, so the multi-line fragments below match
        // whichever line ending the file has.
        QVERIFY(index.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString description = QString::fromLatin1(index.readAll());
        QVERIFY(description.contains("[Icon Theme]\nName=" + themeName(theme) + "\n"));
        // With a single directory marked scalable, the 24 px drawing also serves the other sizes,
        // such as the 16 px rendering further down.
        QVERIFY(description.contains("Directories=actions/24\n"));
        QVERIFY(description.contains("[actions/24]\nSize=24\nContext=Actions\nType=Scalable\n"));

        for (const QString& name : kIconNames) {
            // Each icon is checked by two routes: the SVG opened by its path, which shows that the
            // drawing is valid, and the theme lookup, which shows that the index leads to it.
            const QString file = QString(":/icons/%1/actions/24/%2.svg").arg(themeName(theme), name);
            QSvgRenderer renderer(file);
            QVERIFY2(renderer.isValid(), qPrintable(file));
            QCOMPARE(renderer.viewBox(), QRect(0, 0, 24, 24));

            const QIcon icon = QIcon::fromTheme(name);
            QVERIFY2(!icon.isNull(), qPrintable(name));
            for (int size : {16, 24}) {
                const QImage image = render(icon, size);
                // Comes before the coverage check because it also rules out an empty image. The 4
                // % then means about 10.2 fully inked pixels of 256 at 16 px, and about 23 of 576
                // at 24 px.
                QCOMPARE(image.size(), QSize(size, size));
                // A drawing, not a speck: even the lightest (three dots, a check mark) inks over 4 % of the square.
                QVERIFY2(inkCoverage(image) >= 0.04, qPrintable(QString("%1 at %2").arg(name).arg(size)));
            }
        }
        // The folder holds the named icons and no others.
        QDir folder(":/icons/" + themeName(theme) + "/actions/24");
        // The loop has shown that each listed name exists, so equal counts leave no room for an
        // unlisted file.
        QCOMPARE(folder.entryList(QDir::Files).size(), kIconNames.size());
    }

    // Reads both sets of drawings straight from their paths, so the result does not depend on the
    // theme in force and no theme is set.
    void darkIconsAreLighterThanLightOnes()
    {
        for (const QString& name : kIconNames) {
            if (name == "application-icon")
                continue; // the program's mark is the same in both looks
            double light = 0;
            double dark = 0;
            QSvgRenderer lightRenderer(":/icons/light-style/actions/24/" + name + ".svg");
            QSvgRenderer darkRenderer(":/icons/dark-style/actions/24/" + name + ".svg");
            QImage lightImage(24, 24, QImage::Format_ARGB32);
            QImage darkImage(24, 24, QImage::Format_ARGB32);
            lightImage.fill(Qt::transparent);
            darkImage.fill(Qt::transparent);
            {
                // The inner block ends both painters before the images are read. Two may be active
                // at once because each has its own image.
                QPainter lightPainter(&lightImage);
                lightRenderer.render(&lightPainter);
                QPainter darkPainter(&darkImage);
                darkRenderer.render(&darkPainter);
            }
            opaquePixels(lightImage, &light);
            opaquePixels(darkImage, &dark);
            // A margin of 20 on the 0 to 255 scale: a light icon with mean 96 needs a dark one
            // above 116. A dark drawing without opaque pixels has mean 0 and fails.
            QVERIFY2(dark > light + 20, qPrintable(QString("%1: light %2, dark %3").arg(name).arg(light).arg(dark)));
        }
    }

    // The main roles are listed for both the active and the inactive group, so that a window does
    // not change colour when it loses focus. The remaining roles are checked in one group each.
    void darkPaletteHasTheLookColours_data()
    {
        QTest::addColumn<QPalette::ColorGroup>("group");
        QTest::addColumn<QPalette::ColorRole>("role");
        QTest::addColumn<QColor>("color");
        // Kept as a QColor because a row value must have exactly the column's type; a bare
        // Qt::white is a Qt::GlobalColor, and QtTest would stop on the mismatch.
        const QColor white(Qt::white);
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            const char* g = group == QPalette::Active ? "active" : "inactive";
            QTest::addRow("%s window", g) << group << QPalette::Window << QColor(53, 53, 53);
            QTest::addRow("%s window text", g) << group << QPalette::WindowText << white;
            QTest::addRow("%s base", g) << group << QPalette::Base << QColor(42, 42, 42);
            QTest::addRow("%s text", g) << group << QPalette::Text << white;
            QTest::addRow("%s highlight", g) << group << QPalette::Highlight << QColor(42, 130, 218);
        }
        QTest::newRow("alternate base") << QPalette::Active << QPalette::AlternateBase << QColor(66, 66, 66);
        QTest::newRow("tool tip base") << QPalette::Active << QPalette::ToolTipBase << white;
        QTest::newRow("tool tip text") << QPalette::Active << QPalette::ToolTipText << QColor(53, 53, 53);
        QTest::newRow("dark") << QPalette::Active << QPalette::Dark << QColor(35, 35, 35);
        QTest::newRow("shadow") << QPalette::Active << QPalette::Shadow << QColor(20, 20, 20);
        QTest::newRow("button") << QPalette::Active << QPalette::Button << QColor(53, 53, 53);
        QTest::newRow("button text") << QPalette::Active << QPalette::ButtonText << white;
        QTest::newRow("bright text") << QPalette::Active << QPalette::BrightText << QColor(Qt::red);
        QTest::newRow("link") << QPalette::Active << QPalette::Link << QColor(42, 130, 218);
        QTest::newRow("highlighted text") << QPalette::Active << QPalette::HighlightedText << white;
        // The comparison includes alpha, so an opaque black would not pass for this fully
        // transparent one.
        QTest::newRow("disabled light") << QPalette::Disabled << QPalette::Light << QColor(Qt::transparent);
        QTest::newRow("disabled window text") << QPalette::Disabled << QPalette::WindowText << QColor(127, 127, 127);
        QTest::newRow("disabled text") << QPalette::Disabled << QPalette::Text << QColor(127, 127, 127);
        QTest::newRow("disabled button text") << QPalette::Disabled << QPalette::ButtonText << QColor(127, 127, 127);
        QTest::newRow("disabled highlighted text")
            << QPalette::Disabled << QPalette::HighlightedText << QColor(127, 127, 127);
        QTest::newRow("disabled highlight") << QPalette::Disabled << QPalette::Highlight << QColor(80, 80, 80);
        QTest::newRow("disabled base") << QPalette::Disabled << QPalette::Base << QColor(66, 66, 66);
        QTest::newRow("disabled window, set for all groups")
            << QPalette::Disabled << QPalette::Window << QColor(53, 53, 53);
    }

    void darkPaletteHasTheLookColours()
    {
        QFETCH(QPalette::ColorGroup, group);
        QFETCH(QPalette::ColorRole, role);
        QFETCH(QColor, color);
        ThemeUtils::setTheme(*qApp, Theme::DARK);
        QCOMPARE(qApp->palette().color(group, role), color);
        // A widget made afterwards inherits it.
        QWidget widget;
        QCOMPARE(widget.palette().color(group, role), color);
    }

    void lightLookKeepsThePaletteAndUndoesTheDarkOne()
    {
        // Taken before any theme is applied, as the reference for the comparison at the end.
        const QPalette plain = fusionPalette();
        ThemeUtils::setTheme(*qApp, Theme::DARK);
        // Without this check the test would also pass if the dark theme changed nothing and there
        // was nothing to undo.
        QVERIFY(qApp->palette() != plain);
        ThemeUtils::setTheme(*qApp, Theme::LIGHT);
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = QPalette::ColorRole(role);
            // NoRole lies inside the enum's range, ahead of the tool tip roles, so the loop meets
            // it and has to step over it.
            if (r == QPalette::NoRole)
                continue;
            for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                QCOMPARE(qApp->palette().color(group, r), plain.color(group, r));
        }
    }

    void styleSheetReachesTheNamedWidgets_data()
    {
        QTest::addColumn<Theme>("theme");
        QTest::addColumn<QColor>("infoColor");
        QTest::addColumn<QString>("rule");
        // The fragment must match the sheet character for character, including the line break and
        // the four spaces. It differs per theme and so tells which sheet was loaded.
        QTest::newRow("light") << Theme::LIGHT << QColor(0x60, 0x60, 0x60) << "#ImageWidget {\n    background: white;";
        QTest::newRow("dark") << Theme::DARK << QColor(0xB0, 0xB0, 0xB0) << "QMenu::separator {";
    }

    void styleSheetReachesTheNamedWidgets()
    {
        QFETCH(Theme, theme);
        QFETCH(QColor, infoColor);
        QFETCH(QString, rule);
        ThemeUtils::setTheme(*qApp, theme);
        // An empty sheet, as left by a resource that failed to load, is caught here.
        QVERIFY(qApp->styleSheet().startsWith("/*"));
        QVERIFY(qApp->styleSheet().contains(rule));

        QLabel info;
        // The name is set before polishing, since that is when style sheet selectors are matched
        // against the widget. The widget is never shown, so ensurePolished has to trigger the step
        // that showing it would.
        info.setObjectName("ImageInfoField");
        info.ensurePolished();
        QCOMPARE(info.palette().color(QPalette::WindowText), infoColor);

        QLineEdit readOnly;
        // Set before polishing for the same reason: the rule for read-only fields looks at this
        // property.
        readOnly.setReadOnly(true);
        readOnly.ensurePolished();
        QCOMPARE(readOnly.palette().color(QPalette::Text), QColor(128, 128, 128)); // the style sheet's "grey"
    }

    // The figures of the sRGB contrast ratio that readable text is measured by.
    void contrastRatio_data()
    {
        // The ratio is (lighter + 0.05) / (darker + 0.05) of the relative luminances, so it runs
        // from 1 for equal colours to 1.05 / 0.05 = 21 for black and white, whichever comes first.
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("alike") << QColor(53, 53, 53) << QColor(53, 53, 53) << 1.0;
        QTest::newRow("either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("#767676 on white, the lightest grey text that passes")
            << QColor("#767676") << QColor(Qt::white) << 4.54;
        QTest::newRow("white on the selection grey") << QColor(Qt::white) << QColor("#a8a8a8") << 2.38;
        // Red has a relative luminance of 0.2126, which gives 1.05 / 0.2626, or 3.998.
        QTest::newRow("pure red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
    }

    void contrastRatio()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        double const actual = ThemeUtils::contrastRatio(a, b);
        // The expected figures are rounded to two decimals, so an absolute tolerance is used;
        // QCOMPARE on doubles would reject 3.998 against 4.0.
        QVERIFY2(std::abs(actual - ratio) < 0.01, qPrintable(QString::number(actual)));
    }

    // The first argument is the background and the second the preferred text colour. The preferred
    // one comes back if it contrasts enough, otherwise black or white. White on 42,42,42 has a
    // ratio of about 14 and stays; on #dcdcdc it has about 1.4 and on #a8a8a8 2.38, and both turn
    // to black.
    void readableOnKeepsThePreferredColourWhenItReads()
    {
        QCOMPARE(ThemeUtils::readableOn(QColor(42, 42, 42), Qt::white), QColor(Qt::white));
        QCOMPARE(ThemeUtils::readableOn(QColor("#dcdcdc"), Qt::white), QColor(Qt::black));
        QCOMPARE(ThemeUtils::readableOn(QColor("#a8a8a8"), Qt::white), QColor(Qt::black));
        // Here the preferred grey is too close to a dark background, at a ratio of about 1.7, so
        // the replacement is white: the choice follows the background and is not fixed to black.
        QCOMPARE(ThemeUtils::readableOn(QColor(20, 20, 20), QColor(60, 60, 60)), QColor(Qt::white));
    }

    // Passes a number that is neither named theme after the dark one was applied. Icon theme,
    // style and sheet must stay as they were, while the palette is set afresh.
    void otherThemeValueOnlyResetsThePalette()
    {
        ThemeUtils::setTheme(*qApp, Theme::DARK);
        QStyle* const style = qApp->style();
        const QString sheet = qApp->styleSheet();
        // Makes the palette visibly wrong first; otherwise the last check would pass even if the
        // call did nothing.
        qApp->setPalette(QPalette(Qt::green));
        ThemeUtils::setTheme(*qApp, static_cast<Theme>(7));
        QCOMPARE(QIcon::themeName(), QStringLiteral("dark-style"));
        // Compares pointers, so a new style object of the same class would also fail.
        QCOMPARE(qApp->style(), style);
        QCOMPARE(qApp->styleSheet(), sheet);
        QCOMPARE(qApp->palette().color(QPalette::Window), QColor(53, 53, 53));
    }

    // Pairs each standard pixmap with the theme icon expected for it, then repeats the table for
    // both themes. Several pixmaps may share an icon, as SP_ArrowLeft and SP_ArrowBack share
    // go-previous.
    void standardIconsComeFromTheTheme_data()
    {
        QTest::addColumn<Theme>("theme");
        QTest::addColumn<QStyle::StandardPixmap>("pixmap");
        QTest::addColumn<QString>("icon");
        const QList<QPair<QStyle::StandardPixmap, QString>> table = {
            {QStyle::SP_MessageBoxInformation, "dialog-information"},
            {QStyle::SP_MessageBoxWarning, "dialog-warning"},
            {QStyle::SP_MessageBoxCritical, "dialog-error"},
            {QStyle::SP_MessageBoxQuestion, "dialog-question"},
            {QStyle::SP_DesktopIcon, "user-desktop"},
            {QStyle::SP_TrashIcon, "edit-delete"},
            {QStyle::SP_ComputerIcon, "computer"},
            {QStyle::SP_DriveFDIcon, "media-floppy"},
            {QStyle::SP_DriveHDIcon, "drive-harddisk"},
            {QStyle::SP_FileIcon, "document"},
            {QStyle::SP_FileDialogToParent, "go-up"},
            {QStyle::SP_FileDialogNewFolder, "folder-new"},
            {QStyle::SP_FileDialogDetailedView, "file-dialog-detailed-view"},
            {QStyle::SP_FileDialogListView, "file-dialog-list-view"},
            {QStyle::SP_DirIcon, "folder"},
            {QStyle::SP_DialogOkButton, "dialog-ok"},
            {QStyle::SP_DialogCancelButton, "dialog-cancel"},
            {QStyle::SP_DialogOpenButton, "document-open"},
            {QStyle::SP_DialogSaveButton, "document-save"},
            {QStyle::SP_DialogCloseButton, "dialog-close"},
            {QStyle::SP_DialogApplyButton, "dialog-apply"},
            {QStyle::SP_DialogResetButton, "document-save"},
            {QStyle::SP_DialogYesButton, "dialog-yes"},
            {QStyle::SP_DialogNoButton, "dialog-no"},
            {QStyle::SP_ArrowUp, "go-up"},
            {QStyle::SP_ArrowDown, "go-down"},
            {QStyle::SP_ArrowLeft, "go-previous"},
            {QStyle::SP_ArrowRight, "go-next"},
            {QStyle::SP_ArrowBack, "go-previous"},
            {QStyle::SP_ArrowForward, "go-next"},
            {QStyle::SP_DirHomeIcon, "user-home"},
        };
        for (Theme theme : {Theme::LIGHT, Theme::DARK}) {
            // The enum number keeps row names distinct where two pixmaps lead to the same icon.
            for (const auto& [pixmap, icon] : table)
                QTest::addRow("%s %d %s", theme == Theme::LIGHT ? "light" : "dark", int(pixmap), qPrintable(icon))
                    << theme << pixmap << icon;
        }
    }

    void standardIconsComeFromTheTheme()
    {
        QFETCH(Theme, theme);
        QFETCH(QStyle::StandardPixmap, pixmap);
        QFETCH(QString, icon);
        ThemeUtils::setTheme(*qApp, theme);
        const QImage themed = render(QIcon::fromTheme(icon), 24);
        // Two missing icons would both render as null images and compare equal, so the reference
        // must be shown to contain something first.
        QVERIFY(opaquePixels(themed) > 0);
        QCOMPARE(render(qApp->style()->standardIcon(pixmap), 24), themed);
    }

    void otherStandardIconsComeFromFusion()
    {
        ThemeUtils::setTheme(*qApp, Theme::LIGHT);
        // A separate instance, never installed in the application, so the test owns it and has to
        // delete it.
        std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
        for (auto pixmap : {QStyle::SP_MediaPlay, QStyle::SP_TitleBarCloseButton, QStyle::SP_LineEditClearButton}) {
            const QImage expected = render(fusion->standardIcon(pixmap), 16);
            QCOMPARE(render(qApp->style()->standardIcon(pixmap), 16), expected);
        }
    }

    void darkDisabledIconIsAGreySilhouette()
    {
        ThemeUtils::setTheme(*qApp, Theme::DARK);
        const QImage normal = render(QIcon::fromTheme("dialog-error"), 24);
        // The same icon in disabled mode, to be compared with the normal one pixel by pixel: equal
        // alpha keeps the outline, while every colour channel must be the same mid grey.
        const QImage disabled = render(QIcon::fromTheme("dialog-error"), 24, QIcon::Disabled);
        QCOMPARE(disabled.size(), normal.size());
        // Pixmaps store premultiplied colour, so the grey is compared in that form.
        const QImage stored = disabled.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        int translucent = 0;
        for (int y = 0; y < stored.height(); ++y) {
            for (int x = 0; x < stored.width(); ++x) {
                // For a premultiplied image pixel() returns the stored values as they are, so the
                // channels are already scaled by alpha.
                const QRgb pixel = stored.pixel(x, y);
                const int alpha = qAlpha(pixel);
                QCOMPARE(alpha, qAlpha(normal.pixel(x, y)));
                // Counts partly transparent pixels, so that the check after the loop can show that
                // the scaled grey was tried on more than alpha 0 and 255.
                translucent += alpha > 0 && alpha < 255 ? 1 : 0;
                // Grey 128 scaled by alpha and rounded to nearest: alpha 255 gives 128 and alpha
                // 100 gives 50. The tolerance of 1 below absorbs rounding in the conversions to
                // and from premultiplied form.
                const int grey = (128 * alpha + 127) / 255;
                for (int channel : {qRed(pixel), qGreen(pixel), qBlue(pixel)})
                    QVERIFY2(qAbs(channel - grey) <= 1, qPrintable(QString("%1,%2").arg(x).arg(y)));
            }
        }
        QVERIFY(translucent > 0); // the antialiased rim keeps its transparency

        // The light look keeps the base style's disabled icons, which are not flat.
        ThemeUtils::setTheme(*qApp, Theme::LIGHT);
        QVERIFY(render(QIcon::fromTheme("dialog-error"), 24, QIcon::Disabled) != disabled);
    }

    void thumbStyleMarksOnlyCheckedItems_data()
    {
        // The state travels as a plain int, a type QVariant already knows, and is cast back where
        // it is used.
        QTest::addColumn<int>("checkState");
        QTest::addColumn<bool>("marked");
        QTest::newRow("checked") << int(Qt::Checked) << true;
        QTest::newRow("partly checked") << int(Qt::PartiallyChecked) << false;
        QTest::newRow("unchecked") << int(Qt::Unchecked) << false;
    }

    // Paints the same item with plain Fusion and with the thumbnail style. The images may differ
    // only inside the mark's square, and must differ there exactly when the item is checked.
    void thumbStyleMarksOnlyCheckedItems()
    {
        QFETCH(int, checkState);
        QFETCH(bool, marked);
        // Makes a theme current before painting, so that the mark's icon can be found.
        ThemeUtils::setTheme(*qApp, Theme::LIGHT);
        ThumbListViewStyle style(new LightStyle());
        std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
        const QImage plain = paintItem(*fusion, Qt::CheckState(checkState));
        const QImage image = paintItem(style, Qt::CheckState(checkState));
        // The mark is the apply icon in the 16 px square that ends 11 px inside the bottom-right corner.
        const QRect square(QPoint(99 - 26, 59 - 26), QPoint(99 - 11, 59 - 11));
        QCOMPARE(image.copy(square) != plain.copy(square), marked);
        QImage outside = image;
        QImage plainOutside = plain;
        // Blacks out the square in both copies, so that the comparison covers only what lies
        // around it. Painting detaches the copy and leaves the original untouched, and each
        // temporary painter ends with its statement, before the images are compared.
        QPainter(&outside).fillRect(square, Qt::black);
        QPainter(&plainOutside).fillRect(square, Qt::black);
        QCOMPARE(outside, plainOutside);
    }

    // The rectangle's height selects the form: zero means a drop between items, drawn as a line,
    // and a positive height a drop onto an item, drawn as a frame with a faint fill.
    void thumbStyleDropIndicator()
    {
        ThumbListViewStyle style(new LightStyle());
        QImage image(60, 40, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QStyleOption option;
        option.rect = QRect(10, 20, 40, 0); // between two items
        {
            // Scoped so that painting has ended before pixels are read.
            QPainter painter(&image);
            style.drawPrimitive(QStyle::PE_IndicatorItemViewItemDrop, &option, &painter, nullptr);
        }
        // The option was given no palette of its own, so its default palette and this one yield
        // the same ink. The masks below drop alpha and compare only red, green and blue.
        const QColor ink = QPalette().color(QPalette::HighlightedText);
        QCOMPARE(image.pixelColor(30, 20).rgb() & 0xffffff, ink.rgb() & 0xffffff);
        QVERIFY(image.pixelColor(8, 18) != QColor(Qt::black)); // the dot at the line's start
        // Five pixels below the line nothing may be painted.
        QCOMPARE(image.pixelColor(30, 25), QColor(Qt::black));

        // Wipes the line and its dot, which would otherwise still be there for the second half.
        image.fill(Qt::black);
        option.rect = QRect(10, 10, 40, 20); // onto an item
        {
            QPainter painter(&image);
            style.drawPrimitive(QStyle::PE_IndicatorItemViewItemDrop, &option, &painter, nullptr);
        }
        // A point on the top edge, at the full ink colour. The next sample, (30, 20), is the
        // middle of the rectangle.
        QCOMPARE(image.pixelColor(30, 10).rgb() & 0xffffff, ink.rgb() & 0xffffff);
        // Inside: the ink at alpha 50 over black.
        const QColor fill = image.pixelColor(30, 20);
        // White ink at alpha 50 over black gives 50, well inside the limits; an unfilled frame
        // would give 0 and an opaque fill of white 255.
        QVERIFY(fill.red() > 0 && fill.red() < 80);
        QCOMPARE(image.pixelColor(5, 5), QColor(Qt::black));
    }
};

// The moc output has to be included in this source because the Q_OBJECT class is defined here and
// not in a header; without it the class's meta-object would be undefined at link time.
ONDRIX_TEST_MAIN(ThemesTest)
#include "tst_themes.moc"
