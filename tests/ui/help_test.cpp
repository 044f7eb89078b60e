/*
 * Checks the built-in help against the program. Every help context the source can pass must reach
 * an existing page, and pages must be well formed and correctly linked. The help window must
 * navigate and search properly, and every Help button and F1 must ask the prompter for the right
 * context. ContextsInUse gathers the contexts by scanning the source text with the helpcontexts
 * parser, then adds those that flow through tables: wizard pages, network faults and the contents
 * page. The last test drives the controller with the scripted prompter, which records showHelp
 * calls instead of opening a window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QShortcut>
#include <QTextBrowser>
#include <QTreeWidget>

#include "app/options/optionspanel.h"
#include "drives/drivecandidates.h"
#include "helpcontexts.h"
#include "support/controllerfixture.h"
#include "ui/helppages.h"
#include "ui/helpwindow.h"
#include "wizard/wizard.h"
#include "wizard/wizardpages.h"
#include "wizard/wizardview.h"

namespace harbex::test {
namespace {

// Arguments that pass on a help context decided elsewhere, and where that is checked.
const QSet<QString> kForwarded = {
    P("helpContext"),                  // a forwarding function's own parameter
    P("helpTopic"),                    // askForAnEntry's parameter: its callers are scanned
    P("topic"),                        // a wizard page's topic: the page table, checked below
    P("helpContextShown()"),           // F1: a wizard page, an Options tab or the contents
    P("EnumerationFaultHelp(fault)"),  // every fault's number, checked below
};

// A parameter declaration such as "int helpContext" matched by the scan is the function's own
// signature, not a use.
bool IsDeclaration(const QString& argument) {
    return argument == P("int") || argument.startsWith(P("int "));
}

// Every help context the program can show, gathered from the source tree and from the tables
// that the forwarded arguments come from.
QMap<int, QString> ContextsInUse() {
    QMap<int, QString> contexts;
    for (const HelpUse& use : HelpUsesIn(P(HARBEX_SOURCE_FOLDER))) {
        // For example "app/x.cpp: question(... 40)", used in failure messages.
        const QString where = use.file + P(": ") + use.call + P("(... ") + use.argument + u')';
        bool number = false;
        const int context = use.argument.toInt(&number);
        // Number literals are contexts. Any other argument must be a declaration or be listed in
        // kForwarded, and anything else fails the test, so a new way of passing a context cannot
        // slip past unchecked.
        if (number)
            contexts.insert(context, where);
        else if (!IsDeclaration(use.argument) && !kForwarded.contains(use.argument))
            ADD_FAILURE() << "a help context this test cannot follow: " << where.toStdString();
    }
    // Covers the forwarded "topic" and "helpTopic" values: every wizard page's topic from the page
    // table.
    for (int index = 0; index < kWizardPageCount; ++index)
        contexts.insert(PageInfo(index).helpTopic, P("wizard page ") + PageHeading(index));
    // Covers EnumerationFaultHelp(fault) for the three faults listed.
    for (auto fault :
         {EnumerationFault::Empty, EnumerationFault::OpenError, EnumerationFault::NoServer})
        contexts.insert(EnumerationFaultHelp(fault), P("the network search's messages"));
    contexts.insert(kHelpContents, P("F1 outside the wizard and the Options panel"));
    return contexts;
}

TEST(HelpPages, EveryHelpContextTheProgramUsesHasItsPage) {
    const QMap<int, QString> contexts = ContextsInUse();
    // The scan found the questions, the wizard's pages and the Options tabs.
    for (int expected : {18, 36, 37, 59, 129, 224}) EXPECT_TRUE(contexts.contains(expected));
    for (auto it = contexts.constBegin(); it != contexts.constEnd(); ++it)
        EXPECT_NE(HelpPages::Instance().forContext(it.key()), nullptr)
            << "no help page " << it.key() << ".html for " << it.value().toStdString();
}

TEST(HelpPages, TheScanFindsHelpContextsInEveryFormTheCodeWritesThem) {
    const QString code = WithoutComments(
        P("ask(P(\"a, (b\"), IconKind::Error, {Button::Ok, Button::Help}, 40); // question(x, 9)\n"
          "Prompts().question(text + P(\"x)\"), IconKind::Warning, {Button::Yes}, 7);\n"
          "/* question(a, 8) */ w.askForAnEntry(P(\"q\"), 41, kPage5);"));
    const QList<QStringList> questions = CallsOf(code, P("question"));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], (QStringList{P("text + P(\"x)\")"), P("IconKind::Warning"),
                                         P("{Button::Yes}"), P("7")}));
    const QList<QStringList> entries = CallsOf(code, P("askForAnEntry"));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].value(1), P("41"));
}

TEST(HelpPages, EveryPageHasATitleAHeadingInTheIndexAndRealContent) {
    const QList<HelpPage>& pages = HelpPages::Instance().pages();
    // A floor of 40 pages ensures that pages failing to load cannot pass the loop vacuously.
    ASSERT_GE(pages.size(), 40);
    QSet<QString> titles;
    for (const HelpPage& page : pages) {
        SCOPED_TRACE(page.name.toStdString());
        EXPECT_FALSE(page.title.isEmpty());
        EXPECT_FALSE(titles.contains(page.title))
            << "two pages are called " << page.title.toStdString();
        titles << page.title;
        EXPECT_TRUE(HelpPages::Groups().contains(page.group)) << page.group.toStdString();
        // A page says what the thing is for and what each choice does: more than a line.
        const qsizetype words = page.plainText.split(u' ', Qt::SkipEmptyParts).size();
        EXPECT_GE(words, 40) << page.plainText.toStdString();
    }
}

TEST(HelpPages, EveryLinkBetweenPagesLeadsToAPage) {
    const QRegularExpression link(P("href=\"([^\"]+)\""));
    for (const HelpPage& page : HelpPages::Instance().pages()) {
        for (auto match = link.globalMatch(page.html); match.hasNext();) {
            const QString target = match.next().captured(1);
            // External links are skipped. Internal ones must be "name.html", and chopped(5) strips
            // ".html" to look the page up by name.
            if (target.startsWith(P("http"))) continue;
            ASSERT_TRUE(target.endsWith(P(".html"))) << target.toStdString();
            EXPECT_NE(HelpPages::Instance().named(target.chopped(5)), nullptr)
                << page.name.toStdString() << " links to " << target.toStdString();
        }
    }
}

TEST(HelpPages, TheLinuxNotesAreWhereAUserLooks) {
    const struct {
        const char* page;
        const char* says;
    } notes[] = {
        {"linux", "[Drives]"},
        {"linux", "~/.config/Keelwick/Pelvor.conf"},
        {"linux", "$HARBEX_HOME"},
        {"linux", "~/.local/share/Harbex"},
        {"linux", "~/.cache/Harbex"},
        {"unattended", "harbex --run"},
        {"unattended", "systemctl --user"},
        {"unattended", "crontab -e"},
        {"44", "/media/"},
        {"18", "Log View"},
    };
    for (const auto& note : notes) {
        const HelpPage* page = HelpPages::Instance().named(P(note.page));
        ASSERT_NE(page, nullptr) << note.page;
        EXPECT_TRUE(page->plainText.contains(P(note.says))) << note.page << ": " << note.says;
    }
}

// ---- the help window ----

TEST(HelpWindowTest, ATopicOpensItsPageAndSelectsItInTheIndex) {
    HelpWindow window;
    // Topic 18 maps to the page named "18", which is also selected in the index, with no note
    // shown.
    window.showTopic(18);
    EXPECT_EQ(window.pageShown(), P("18"));
    EXPECT_TRUE(window.browser()->toPlainText().contains(P("Cant find Windows 'Notepad'")));
    ASSERT_NE(window.index()->currentItem(), nullptr);
    EXPECT_EQ(window.index()->currentItem()->text(0), HelpPages::Instance().named(P("18"))->title);
    EXPECT_TRUE(window.note()->text().isEmpty());

    // Topic 9999 has no page, so the window falls back to page "0", the contents, and explains why
    // in the note.
    window.showTopic(9999);
    EXPECT_EQ(window.pageShown(), P("0"));
    EXPECT_EQ(window.note()->text(),
              P("There is no page for help topic 9999; here are the contents."));
}

TEST(HelpWindowTest, TheIndexListsEveryPageAndALinkMovesTheSelection) {
    HelpWindow window;
    int listed = 0;
    // Top-level index items are groups; only items with a parent are pages, so their count must
    // equal the number of pages.
    for (QTreeWidgetItemIterator it(window.index()); *it; ++it)
        if ((*it)->parent()) ++listed;
    EXPECT_EQ(listed, HelpPages::Instance().pages().size());
    window.showTopic(0);
    // Following a link through setSource must move the index selection to the linked page.
    window.browser()->setSource(QUrl(P("qrc:/help/linux.html")));
    EXPECT_EQ(window.index()->currentItem()->text(0),
              HelpPages::Instance().named(P("linux"))->title);
}

TEST(HelpWindowTest, SearchingKeepsOnlyThePagesWithEveryWord) {
    HelpWindow window;
    auto shownPages = [&window] {
        QStringList names;
        for (QTreeWidgetItemIterator it(window.index()); *it; ++it)
            if ((*it)->parent() && !(*it)->isHidden())
                names << (*it)->data(0, Qt::UserRole).toString();
        return names;
    };
    const int all = static_cast<int>(shownPages().size());
    // Every word must appear on a page for it to stay shown; only "unattended" holds both words.
    window.searchField()->setText(P("systemctl cron"));
    EXPECT_EQ(shownPages(), QStringList{P("unattended")});
    EXPECT_EQ(window.note()->text(), P("1 page holds every word searched."));
    // Return opens the first page still shown and selects the first hit of the first search word.
    emit window.searchField()->returnPressed();
    EXPECT_EQ(window.pageShown(), P("unattended"));
    EXPECT_EQ(window.browser()->textCursor().selectedText().toLower(), P("systemctl"));

    window.searchField()->setText(P("zzqqxx"));
    EXPECT_TRUE(shownPages().isEmpty());
    EXPECT_EQ(window.note()->text(), P("No page holds every word searched."));
    // Clearing the field shows every page again.
    window.searchField()->clear();
    EXPECT_EQ(shownPages().size(), all);
}

// ---- help requests from the program ----

class HelpRequestTest : public ControllerTest {};

// The expected list grows in the order the test acts. F1 at the start asks for the contents. On
// each Options tab, the Help button and then F1 both ask for the button's "tag" context, so that
// context is appended twice. Each wizard page does the same with its helpTopic.
TEST_F(HelpRequestTest, EveryHelpButtonAndF1AskForThePageOfWhatIsShown) {
    THarbexZoDi& c = controller();
    QShortcut* f1 = nullptr;
    for (QShortcut* shortcut : c.findChildren<QShortcut*>())
        if (shortcut->key() == QKeySequence(QKeySequence::HelpContents)) f1 = shortcut;
    ASSERT_NE(f1, nullptr);
    QList<int> expected;
    emit f1->activated();
    expected << kHelpContents;

    c.options().OptionsClick();
    for (const QString& caption : OptionsPanel::Captions()) {
        c.showOptionsPanel(caption);
        auto* help = c.options().page(caption)->findChild<QPushButton*>(P("HelpBtn"));
        ASSERT_NE(help, nullptr) << caption.toStdString();
        help->click();
        emit f1->activated();
        const int context = help->property("tag").toInt();
        EXPECT_NE(HelpPages::Instance().forContext(context), nullptr) << caption.toStdString();
        expected << context << context;
    }
    c.options().ExitOptionsClick();
    c.WizardBtnClick();
    WizardView* view = c.findChild<WizardView*>();
    for (int index = 0; index < kWizardPageCount; ++index) {
        c.wizard().ShowWizardPage(index);
        view->page(index)->Help->click();
        emit f1->activated();
        expected << PageInfo(index).helpTopic << PageInfo(index).helpTopic;
    }
    // Compared as a whole list, so both the order and the count of requests matter.
    EXPECT_EQ(world.prompter().helpRequests, expected);
    EXPECT_TRUE(QApplication::topLevelWidgets().size() > 0);
    // ScriptedPrompter::showHelp only records the request, so no HelpWindow may exist among the
    // top-level widgets.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<HelpWindow*>(window), nullptr) << "the fake opens no window";
}

}  // namespace
}  // namespace harbex::test
