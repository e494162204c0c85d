/*
 * Replaces a fixed set of Qt's standard icons with icons from the current icon theme and leaves
 * the rest to Fusion. standardIcon searches a constant table that pairs each standard pixmap with
 * a theme icon name. The theme is consulted at each call, so the same table serves both the light
 * and the dark look.
 */
#include "CommonStyle.h"

#include <QIcon>
#include <QStyleFactory>

namespace {
// One table row; several rows may name the same icon, but each pixmap should appear once because
// the search stops at the first match.
struct ThemedPixmap
{
    QStyle::StandardPixmap pixmap;
    const char* icon;
};

// The reset button deliberately shares the save button's picture.
constexpr ThemedPixmap kThemedPixmaps[] = {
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
} // namespace

// QProxyStyle takes ownership of the Fusion style created here.
CommonStyle::CommonStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QIcon CommonStyle::standardIcon(QStyle::StandardPixmap standardIcon, QStyleOption const* option,
                                QWidget const* widget) const
{
    for (const auto& themed : kThemedPixmaps) {
        // A listed pixmap gets whatever the theme returns, with no fall back to Fusion's picture,
        // so every icon name in the table has to exist in both icon themes.
        if (themed.pixmap == standardIcon)
            return QIcon::fromTheme(QLatin1String(themed.icon));
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}
