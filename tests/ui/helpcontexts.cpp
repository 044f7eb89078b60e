/*
 * Reads C++ source as plain text, without preprocessing. Comments are stripped while string and
 * character literals are kept whole. Calls to a named function are found, and their arguments are
 * split at top-level commas. HelpUsesIn walks every .cpp and .h file under src and reports, for
 * each call to a function in kSinks, the argument that carries the help context.
 */
#include "helpcontexts.h"

#include <QDirIterator>
#include <QFile>

namespace harbex::test {
namespace {

// A literal starting at `at` (a quote): the index just after it.
qsizetype SkipLiteral(const QString& code, qsizetype at) {
    // A backslash skips the next character, so an escaped quote does not end the literal; an
    // unterminated literal runs to the end. For "a\"b" starting at 0, the escape at 2 skips index
    // 3, and the result is 6.
    const QChar quote = code[at];
    for (qsizetype i = at + 1; i < code.size(); ++i) {
        if (code[i] == u'\\') {
            ++i;
        } else if (code[i] == quote) {
            return i + 1;
        }
    }
    return code.size();
}

bool IsNamePart(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// The functions that take a help context, and which of their arguments it is (-1: the last).
struct Sink {
    const char* name;
    int argument;
};
// An argument of -1 means the last argument: question's context comes after its text, icon and
// buttons.
constexpr Sink kSinks[] = {
    {"question", -1}, {"AddExitAndHelp", -1}, {"askForAnEntry", 1},
    {"showHelp", 0},  {"ShowHelpTopic", 0},
};

}  // namespace

QString WithoutComments(const QString& code) {
    QString out;
    out.reserve(code.size());
    for (qsizetype i = 0; i < code.size();) {
        if (code[i] == u'"' || code[i] == u'\'') {
            const qsizetype end = SkipLiteral(code, i);
            out += code.mid(i, end - i);
            i = end;
        } else if (code.mid(i, 2) == QStringLiteral("//")) {
            while (i < code.size() && code[i] != u'\n') ++i;
        } else if (code.mid(i, 2) == QStringLiteral("/*")) {
            const qsizetype end = code.indexOf(QStringLiteral("*/"), i + 2);
            // An unterminated block comment consumes the rest of the text. The comment becomes one
            // space, so the tokens on either side cannot join.
            i = end < 0 ? code.size() : end + 2;
            out += u' ';
        } else {
            out += code[i++];
        }
    }
    return out;
}

QList<QStringList> CallsOf(const QString& code, const QString& name) {
    QList<QStringList> calls;
    for (qsizetype at = code.indexOf(name + u'('); at >= 0;
         at = code.indexOf(name + u'(', at + 1)) {
        // Skips a match that is only the tail of a longer identifier, such as "askquestion(" when
        // searching for "question".
        if (at > 0 && IsNamePart(code[at - 1])) continue;
        QStringList arguments;
        QString current;
        // Depth starts at 1 for the call's own parenthesis. Braces and brackets count as well, so
        // "{Button::Yes, Button::No}" stays one argument. Reaching zero means the closing
        // parenthesis.
        int depth = 1;
        for (qsizetype i = at + name.size() + 1; i < code.size(); ++i) {
            const QChar c = code[i];
            if (c == u'"' || c == u'\'') {
                const qsizetype end = SkipLiteral(code, i);
                current += code.mid(i, end - i);
                // end - 1, because the loop's ++i moves on to the character after the literal.
                i = end - 1;
                continue;
            }
            if (c == u'(' || c == u'{' || c == u'[') ++depth;
            if (c == u')' || c == u'}' || c == u']') --depth;
            if (depth == 0) break;
            if (depth == 1 && c == u',') {
                arguments << current.simplified();
                current.clear();
            } else {
                current += c;
            }
        }
        // The last argument is added after the loop, so a call with no arguments yields one empty
        // string.
        arguments << current.simplified();
        calls << arguments;
    }
    return calls;
}

QList<HelpUse> HelpUsesIn(const QString& sourceFolder) {
    QList<HelpUse> uses;
    QDirIterator files(sourceFolder + QStringLiteral("/src"),
                       {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString code = WithoutComments(QString::fromUtf8(file.readAll()));
        for (const Sink& sink : kSinks) {
            const QString name = QString::fromLatin1(sink.name);
            for (const QStringList& arguments : CallsOf(code, name)) {
                // A call with fewer arguments than the sink's index is skipped.
                const qsizetype index = sink.argument < 0 ? arguments.size() - 1 : sink.argument;
                if (index >= arguments.size()) continue;
                // The reported path is relative to sourceFolder; the +1 drops the separating
                // slash.
                uses << HelpUse{path.mid(sourceFolder.size() + 1), name, arguments[index]};
            }
        }
    }
    return uses;
}

}  // namespace harbex::test
