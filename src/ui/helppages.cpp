/*
 * Loads every HTML help page compiled under the :/help resource folder, once, into a list that the
 * rest of the help reads from. The constructor reads each file through LoadPage and then sorts the
 * list into index order. LoadPage takes each page's name and context number from the file name,
 * and its title, heading and place from the HTML, using TitleOf and MetaOf. It also keeps a
 * plain-text copy for searching. Lookups by context or name, and the word search, scan the sorted
 * list from the start, so the first match and all search results come in index order.
 */
#include "ui/helppages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>

namespace harbex {
namespace {

const QString kFolder = QStringLiteral(":/help");

// Builds one page record from a file in the help folder. A file that cannot be opened still yields
// a record, with empty HTML, empty title, text and heading, and order 0. chopped(5) drops the
// five-character extension that the constructor's filter matched, so "18.html" gives name "18" and
// context 18, while "linux.html" gives "linux" and context -1.
HelpPage LoadPage(const QString& fileName) {
    HelpPage page;
    QFile file(kFolder + u'/' + fileName);
    if (file.open(QIODevice::ReadOnly)) page.html = QString::fromUtf8(file.readAll());
    page.name = fileName.chopped(5);
    bool isNumber = false;
    const int number = page.name.toInt(&isNumber);
    page.context = isNumber ? number : -1;
    page.title = HelpPages::TitleOf(page.html);
    page.group = HelpPages::MetaOf(page.html, QStringLiteral("harbex-group"));
    // A missing or non-numeric order value becomes 0 through toInt, so such pages sort before
    // pages with a positive order under the same heading.
    page.order = HelpPages::MetaOf(page.html, QStringLiteral("harbex-order")).toInt();
    // The HTML is rendered so that tags and entities drop out, and simplified() collapses
    // whitespace runs into single spaces for the search.
    QTextDocument document;
    document.setHtml(page.html);
    page.plainText = document.toPlainText().simplified();
    return page;
}

// Any heading not in Groups(), the empty one included, gets Groups().size(), so all such pages
// sort together after every listed heading.
int GroupIndex(const QString& group) {
    const qsizetype index = HelpPages::Groups().indexOf(group);
    return index < 0 ? static_cast<int>(HelpPages::Groups().size()) : static_cast<int>(index);
}

}  // namespace

// This is the address the browser loads, which PageNameOf in the help window turns back into the
// name: "18" gives qrc:/help/18.html.
QUrl HelpPage::url() const {
    return QUrl(QStringLiteral("qrc:/help/") + name + QStringLiteral(".html"));
}

// Built on the first call and kept for the program's life. Its order decides the order of the
// index headings.
const QStringList& HelpPages::Groups() {
    static const QStringList groups = {
        QStringLiteral("Getting started"),
        QStringLiteral("The set-up wizard"),
        QStringLiteral("The Options panel"),
        QStringLiteral("Questions and warnings"),
    };
    return groups;
}

HelpPages::HelpPages() {
    for (const QString& name : QDir(kFolder).entryList({QStringLiteral("*.html")}, QDir::Files))
        pages_ << LoadPage(name);
    // The sort keys are, in turn, the heading's position, the order number and the title compared
    // in the user's locale. stable_sort keeps the directory order for pages that tie on all three.
    // For example, two "Getting started" pages with orders 1 and 2 sort by order whatever their
    // titles.
    std::stable_sort(pages_.begin(), pages_.end(), [](const HelpPage& a, const HelpPage& b) {
        const int ga = GroupIndex(a.group);
        const int gb = GroupIndex(b.group);
        if (ga != gb) return ga < gb;
        if (a.order != b.order) return a.order < b.order;
        return a.title.localeAwareCompare(b.title) < 0;
    });
}

// Built on first use. A function-local static is initialised only once, even when first calls
// race.
const HelpPages& HelpPages::Instance() {
    static const HelpPages pages;
    return pages;
}

// A linear scan: if two pages share a context, the one earlier in index order is returned.
const HelpPage* HelpPages::forContext(int context) const {
    for (const HelpPage& page : pages_)
        if (page.context == context) return &page;
    return nullptr;
}

const HelpPage* HelpPages::named(const QString& name) const {
    for (const HelpPage& page : pages_)
        if (page.name == name) return &page;
    return nullptr;
}

// After simplifying, the text is split on spaces, so "  drive   map " gives ["drive", "map"]. A
// word may match anywhere in the text or title, including inside a longer word. With no words,
// all_of is true, so every page is returned.
QList<const HelpPage*> HelpPages::search(const QString& words) const {
    const QStringList wanted = words.simplified().split(u' ', Qt::SkipEmptyParts);
    QList<const HelpPage*> found;
    for (const HelpPage& page : pages_) {
        const bool all = std::all_of(wanted.begin(), wanted.end(), [&page](const QString& word) {
            return page.plainText.contains(word, Qt::CaseInsensitive) ||
                   page.title.contains(word, Qt::CaseInsensitive);
        });
        if (all) found << &page;
    }
    return found;
}

// Tries <title> first, then the first <h1>. The non-greedy capture stops at the first closing tag,
// and DotMatchesEverything lets a title span lines. The capture is rendered as HTML so that inner
// tags and entities become plain text. Returns empty when neither tag is found.
QString HelpPages::TitleOf(const QString& html) {
    for (const char* pattern : {"<title>(.*?)</title>", "<h1[^>]*>(.*?)</h1>"}) {
        const QRegularExpression expression(QString::fromLatin1(pattern),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match = expression.match(html);
        if (match.hasMatch()) {
            QTextDocument document;
            document.setHtml(match.captured(1));
            return document.toPlainText().simplified();
        }
    }
    return QString();
}

// The name is escaped so that regex characters in it match literally. The tag must give name
// before content, both in double quotes. Otherwise, or when the tag is absent, the failed match
// captures an empty string.
QString HelpPages::MetaOf(const QString& html, const QString& name) {
    const QRegularExpression expression(
        QStringLiteral("<meta\\s+name=\"%1\"\\s+content=\"([^\"]*)\"")
            .arg(QRegularExpression::escape(name)),
        QRegularExpression::CaseInsensitiveOption);
    return expression.match(html).captured(1);
}

}  // namespace harbex
