#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace harbex {

// One page of the program's help, written once as an HTML file compiled into the program. A page
// named after a number ("18.html") is the page of that help context: the questions, wizard pages
// and Options tabs that carry the number open it. Other pages ("linux.html") are read from the
// index and from links.
struct HelpPage {
    QString name;      // the file name without ".html"
    int context = -1;  // the help context number, or -1 for a page without one
    QString group;     // the index heading it is listed under
    int order = 0;     // its place under that heading
    QString title;
    QString html;
    QString plainText;  // what the page says, for the search and the checks of its content
    QUrl url() const;
};

// The pages compiled into the program, loaded once.
class HelpPages {
  public:
    static const HelpPages& Instance();

    // In index order: by heading, then by each page's place under it.
    const QList<HelpPage>& pages() const { return pages_; }
    // The index headings in their order.
    static const QStringList& Groups();
    // The page of a help context, or nullptr when it has none.
    const HelpPage* forContext(int context) const;
    const HelpPage* named(const QString& name) const;
    // The pages that contain every word of the text (without regard to case), in index order.
    QList<const HelpPage*> search(const QString& words) const;

    // A page's title: its <title>, else its first heading.
    static QString TitleOf(const QString& html);
    // The value of <meta name="..." content="..."> in a page.
    static QString MetaOf(const QString& html, const QString& name);

  private:
    HelpPages();
    QList<HelpPage> pages_;
};

// The help context that a help request without a page of its own shows: the contents.
constexpr int kHelpContents = 0;

}  // namespace harbex
