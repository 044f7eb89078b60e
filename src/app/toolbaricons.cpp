/*
 * Holds the toolbar's button table, where each entry pairs a command name with an icon-theme name
 * and a style standard picture, and turns an entry into an icon. The static list is built on the
 * first call and the same list is returned on every later call.
 */
#include "app/toolbaricons.h"

namespace harbex {

const QList<ToolIcon>& ToolbarIcons() {
    static const QList<ToolIcon> icons = {
        {"LoadSet", "document-open", QStyle::SP_DialogOpenButton},
        {"Savebkset", "document-save-as", QStyle::SP_DialogSaveButton},
        {"Collect", "edit-find", QStyle::SP_FileDialogContentsView},
        {"FileBrowserBtn", "system-file-manager", QStyle::SP_DirOpenIcon},
        {"Zipup", "package-x-generic", QStyle::SP_DriveHDIcon},
        {"StartExport", "document-send", QStyle::SP_ArrowForward},
        {"ArchiveBtn", "accessories-text-editor", QStyle::SP_FileDialogInfoView},
        {"WizardBtn", "document-new", QStyle::SP_FileDialogStart},
        {"DoAll", "media-playback-start", QStyle::SP_MediaPlay},
        {"CreateDailys", "folder-new", QStyle::SP_FileDialogNewFolder},
        {"Network", "network-workgroup", QStyle::SP_DriveNetIcon},
        {"SummaryBtn", "document-properties", QStyle::SP_FileDialogDetailedView},
        {"OptionsBtn", "preferences-system", QStyle::SP_FileDialogListView},
        {"ExitNB", "application-exit", QStyle::SP_DialogCloseButton},
    };
    return icons;
}

// QIcon::fromTheme returns the current theme's icon of that name when the theme has one, and
// otherwise the style's standard picture given as the fallback.
QIcon IconOf(const ToolIcon& tool, const QStyle* style) {
    return QIcon::fromTheme(QString::fromLatin1(tool.themeName),
                            style->standardIcon(tool.fallback));
}

}  // namespace harbex
