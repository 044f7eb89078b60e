/*
 * Shows a fixed-size dialog for choosing a drive letter, the host folder that letter maps to, and
 * the host folder of the network. It reads the current map through the HostPaths reference it is
 * given and does not change it, so that reference must outlive the dialog. choice() hands the
 * field values to the caller. Changing the letter reloads the folder field from the map, and every
 * change to the folder reruns showMountState, which sets the note about mount points.
 */
#include "ui/mapdrivedialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/mountpoint.h"
#include "platform/platform.h"

namespace harbex {

TMapDriveDialog::TMapDriveDialog(QWidget* parent, const HostPaths& current)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), current_(current) {
    setObjectName(QStringLiteral("MapDrive"));
    setWindowTitle(QStringLiteral("Map Network Drive"));
    auto* intro = new QLabel(
        QStringLiteral("Choose a drive letter and the folder it stands for.\nLeave the folder "
                       "empty to disconnect the letter."));
    // Item index i is the letter 'A' + i, and showDrive, showMountState and choice all rely on
    // this: index 2 is C:.
    Drive = new QComboBox;
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
        Drive->addItem(QString(QChar(letter)) + u':');
    Folder = new QLineEdit;
    Folder->setMinimumWidth(320);
    NetworkRoot = new QLineEdit(current.networkRoot());
    BrowseFolder = new QPushButton(QStringLiteral("&Browse..."));
    BrowseNetwork = new QPushButton(QStringLiteral("B&rowse..."));
    MountNote = new QLabel;
    MountNote->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("&Drive:")), 0, 0);
    grid->addWidget(Drive, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("&Folder:")), 1, 0);
    grid->addWidget(Folder, 1, 1);
    grid->addWidget(BrowseFolder, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("&Network:")), 2, 0);
    grid->addWidget(NetworkRoot, 2, 1);
    grid->addWidget(BrowseNetwork, 2, 2);
    // In rows 0 to 2, column 1 holds Drive, Folder and NetworkRoot, so each label's & shortcut
    // focuses the field beside it.
    for (int row = 0; row < 3; ++row)
        static_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget())
            ->setBuddy(grid->itemAtPosition(row, 1)->widget());
    grid->addWidget(MountNote, 3, 1, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    connect(Drive, &QComboBox::currentIndexChanged, this, &TMapDriveDialog::showDrive);
    connect(Folder, &QLineEdit::textChanged, this, &TMapDriveDialog::showMountState);
    connect(BrowseFolder, &QPushButton::clicked, this,
            [this] { browse(Folder, QStringLiteral("Folder of the drive")); });
    connect(BrowseNetwork, &QPushButton::clicked, this,
            [this] { browse(NetworkRoot, QStringLiteral("Folder of the network")); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Start on the first letter after C that is not mapped yet: the one a user usually wants.
    int first = 2;
    while (first < Drive->count() - 1 && current.isMapped(QChar(u'A' + first))) ++first;
    // With C: and D: mapped, the loop above stops at index 4 (E:). It never goes past Z:, even
    // when every letter is mapped.
    Drive->setCurrentIndex(first);
    showDrive(first);
    // Room for the longest note, so that the fixed size never cuts one off.
    MountNote->setMinimumHeight(2 * MountNote->fontMetrics().lineSpacing());
    // The size is fixed from the layout's hint only after the note has its two-line minimum.
    setFixedSize(sizeHint());
}

// setText fires textChanged only when the text differs. The explicit call below covers the case
// where the new letter's folder equals the old text.
void TMapDriveDialog::showDrive(int index) {
    Folder->setText(current_.driveFolder(QChar(u'A' + index)));
    showMountState();
}

// Empty or relative folders get no note. A mount point gets the first note. The second note is
// given only when the map requires a mount for this letter and the cleaned folder equals the
// folder stored for it: "/mnt/disk/" cleans to "/mnt/disk". Any other case clears the note.
void TMapDriveDialog::showMountState() {
    const QString folder = Folder->text().trimmed();
    const QChar letter(u'A' + Drive->currentIndex());
    QString note;
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        note.clear();
    else if (IsMountPoint(folder))
        note = QStringLiteral(
            "A file system is mounted on this folder (a disk of its own): the "
            "drive will be ready only while one is mounted there.");
    else if (current_.mountRequired(letter) &&
             QDir::cleanPath(folder) == current_.driveFolder(letter))
        note = QStringLiteral(
            "Nothing is mounted on this folder now: the drive is not ready "
            "until its disk is mounted there again.");
    MountNote->setText(note);
}

// The chooser starts from the field's current text. When it returns nothing, the field keeps its
// text.
void TMapDriveDialog::browse(QLineEdit* target, const QString& title) {
    if (const auto chosen = CurrentPlatform().dialogs->chooseHostFolder(title, target->text()))
        target->setText(*chosen);
}

// Returns the raw, untrimmed field texts, with the letter taken from the index. An empty folder
// means that the letter is to be disconnected.
DriveMapChoice TMapDriveDialog::choice() const {
    return {QChar(u'A' + Drive->currentIndex()), Folder->text(), NetworkRoot->text()};
}

}  // namespace harbex
