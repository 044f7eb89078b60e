#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace harbex::test {

// Where a source file passes a help context: the file, the call and the argument's text.
struct HelpUse {
    QString file;
    QString call;
    QString argument;
};

// The text of C++ code without its comments; string and character literals are kept whole.
QString WithoutComments(const QString& code);
// The arguments of every call (or declaration) of a function of this name in the code, each
// split at its own commas; literals and nested brackets are kept whole.
QList<QStringList> CallsOf(const QString& code, const QString& name);
// Every help context argument in the program's sources (every .cpp and .h below src/).
QList<HelpUse> HelpUsesIn(const QString& sourceFolder);

}  // namespace harbex::test
