#pragma once

#include <QString>

namespace harbex {

// Makes a folder that only its owner can enter, for files that must not be readable by other
// users of the machine (renamed copies of private files, archives of them). A missing folder is
// made with mode 700, and so are its missing parents; an existing folder of the user's own loses
// any access for group and others. True when the folder is then a folder of the user's that
// nobody else can enter; a folder of another user is left as it is, with false and the reason.
bool MakePrivateFolder(const QString& hostFolder, QString* reason = nullptr);

}  // namespace harbex
