#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace harbex {

// Keeps up with a text file that a run is writing, in this process or in another one: the file's
// text as it is now, and a signal whenever it changes. The system's change notices are used where
// it gives them; a short poll covers the rest (a log replaced by a rename drops the notice on the
// old file, and a folder on a network mount may send none at all).
class LogFollower : public QObject {
    Q_OBJECT
  public:
    explicit LogFollower(QObject* parent = nullptr);

    // Starts over on this file (a program path); it need not exist yet.
    void follow(const QString& programPath);
    QString file() const { return file_; }
    // The file's lines joined with line feeds, as last read.
    const QString& text() const { return text_; }
    // Whether the file was there at the last look, and why it could not be read if it was.
    bool exists() const { return exists_; }
    const QString& error() const { return error_; }
    // Looks at the file now; reads it again when it changed (or when `force` says it may have).
    void check(bool force = false);

    static constexpr int kPollMs = 1000;

  signals:
    void changed();

  private:
    void watch();
    QFileSystemWatcher watcher_;
    QTimer poll_;
    QString file_;
    QString text_;
    QString error_;
    bool exists_ = false;
    qint64 size_ = -1;
    QDateTime modified_;
};

}  // namespace harbex
