#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QStyle>

namespace harbex {

// One toolbar button: its command, the freedesktop icon name it shows from the desktop's icon
// theme, and the program's own picture where the theme has none. No two buttons share a picture.
struct ToolIcon {
    const char* command;
    const char* themeName;
    QStyle::StandardPixmap fallback;
};

// The toolbar's buttons, in their order.
const QList<ToolIcon>& ToolbarIcons();
// The icon a toolbar button shows.
QIcon IconOf(const ToolIcon& tool, const QStyle* style);

}  // namespace harbex
