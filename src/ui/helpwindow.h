#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace harbex {

struct HelpPage;

// The program's help: an index of every page (with a search field that narrows it to the pages
// holding every word typed) beside the page itself. Links between pages work as in a browser.
class HelpWindow : public QDialog {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the page of a help context; a context without a page shows the contents and says so.
    void showTopic(int helpContext);
    // Shows a page by its name ("18", "linux").
    void showPage(const QString& name);
    // The name of the page shown.
    QString pageShown() const;

    QTextBrowser* browser() const { return browser_; }
    QLineEdit* searchField() const { return search_; }
    QTreeWidget* index() const { return index_; }
    QLabel* note() const { return note_; }

  private:
    void buildIndex();
    void filterIndex(const QString& words);
    void selectInIndex(const QString& name);
    void openFirstFound();
    QLineEdit* search_ = nullptr;
    QTreeWidget* index_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    QLabel* note_ = nullptr;
};

// Opens the help on the page of a help context. Asked from a modal box (a question's Help
// button), the help window is modal on top of it, so that the box stays open and usable
// afterwards; otherwise one help window stays open beside the program.
void ShowHelpTopic(int helpContext);

}  // namespace harbex
