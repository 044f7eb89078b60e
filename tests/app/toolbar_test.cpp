/*
 * Checks the main window's toolbar against the ToolbarIcons table. There must be one action per
 * entry, in the same order and with matching object names; no theme name or fallback picture may
 * be used twice; and no two icons may render to the same 24 x 24 image.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <QToolBar>

#include "app/toolbaricons.h"
#include "support/controllerfixture.h"

namespace harbex::test {
namespace {

class ToolbarTest : public ControllerTest {};

QImage Picture(const QIcon& icon) {
    // Converting to one 24 x 24 ARGB32 format lets icons from any source be compared pixel by
    // pixel.
    return icon.pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST_F(ToolbarTest, EveryCommandOnTheToolbarHasAPictureOfItsOwn) {
    THarbexZoDi& c = controller();
    auto* bar = c.findChild<QToolBar*>(P("ToolBar"));
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> actions = bar->actions();
    ASSERT_EQ(actions.size(), ToolbarIcons().size());
    QSet<QString> themeNames;
    QSet<int> fallbacks;
    for (const ToolIcon& tool : ToolbarIcons()) {
        themeNames << QString::fromLatin1(tool.themeName);
        fallbacks << static_cast<int>(tool.fallback);
    }
    // The sets drop duplicates, so a size smaller than the table means a value was used twice.
    EXPECT_EQ(themeNames.size(), ToolbarIcons().size()) << "a theme name is used twice";
    EXPECT_EQ(fallbacks.size(), ToolbarIcons().size()) << "a fall-back picture is used twice";
    for (qsizetype i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(actions[i]->objectName().toStdString());
        EXPECT_EQ(actions[i]->objectName(), QString::fromLatin1(ToolbarIcons()[i].command));
        const QImage mine = Picture(actions[i]->icon());
        ASSERT_FALSE(mine.isNull());
        // Each icon is compared with every earlier icon, so every pair is checked once.
        for (qsizetype j = 0; j < i; ++j)
            EXPECT_NE(mine, Picture(actions[j]->icon()))
                << "looks like " << actions[j]->objectName().toStdString();
    }
}

}  // namespace
}  // namespace harbex::test
