/*
 * Builds the parameter text handed to the external utility and reads such a command back into its
 * options, archive and names. ParseUtilityCommand accepts the shapes UtilityParameterText writes,
 * and UtilityEntryPath turns each listed name into a program path.
 */
#include "engine/utilitycommand.h"

#include "platform/commandline.h"
#include "platform/hostpaths.h"
#include "util/listfile.h"

namespace harbex {

QString UtilityParameterText(const QString& archive, ExternalForm form, const QStringList& entries,
                             const QString& listFile, bool recurse) {
    // Recurse puts both options first, whatever the form; ListWithPaths alone gives "-p "; List
    // gives none.
    const QString options = recurse                               ? QStringLiteral("-r -p ")
                            : form == ExternalForm::ListWithPaths ? QStringLiteral("-p ")
                                                                  : QString();
    switch (form) {
        case ExternalForm::List:
        case ExternalForm::ListWithPaths:
            return options + QuoteArgument(archive) + QStringLiteral(" @") +
                   QuoteArgument(listFile);
        case ExternalForm::Spec:
            // Only the first entry is used; with none, value(0) gives an empty name.
            return options + QuoteArgument(archive) + u' ' + QuoteArgument(entries.value(0));
    }
    return QString();
}

bool ParseUtilityCommand(const QStringList& arguments, UtilityCommand* command) {
    QStringList rest = arguments;
    command->keepFolders = false;
    command->recurse = false;
    while (!rest.isEmpty()) {
        // Options are matched without case and may repeat, so ["-P", "-r", "-p", "a.zip", "@l"]
        // gives both flags, archive "a.zip" and names "@l".
        const QString option = rest.first().toLower();
        if (option == QStringLiteral("-p"))
            command->keepFolders = true;
        else if (option == QStringLiteral("-r"))
            command->recurse = true;
        else
            break;
        rest.removeFirst();
    }
    // A word such as "-x" ends the option loop and is then refused here as the archive.
    if (rest.size() != 2 || rest[0].startsWith(u'-')) return false;
    command->archive = rest[0];
    command->names = rest[1];
    return true;
}

QString UtilityEntryPath(const QString& name, const HostPaths& paths) {
    // Only a name starting with a slash is taken as a host path.
    const QString program = name.startsWith(u'/') ? paths.toProgram(name) : QString();
    return program.isEmpty() ? name : program;
}

QStringList UtilityListEntries(const QStringList& lines, const HostPaths& paths) {
    QStringList entries;
    for (const QString& entry : ListFileEntries(lines)) entries << UtilityEntryPath(entry, paths);
    return entries;
}

}  // namespace harbex
