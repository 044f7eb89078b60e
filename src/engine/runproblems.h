#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace harbex {

// What a run left out and why, gathered while it collects, compresses and copies, so that its
// report can name every file, folder, archive or drive that was not backed up. Anything named
// here makes the run a failed one. Notes are lines the report carries that are not failures by
// themselves (a question answered unseen, a damaged archive set aside and built anew).
class RunProblems {
  public:
    struct Item {
        QString what;    // a path, an archive, "DRIVE: E:"
        QString reason;  // in plain words
    };

    void clear();
    // A thing the set names that this run did not back up. The same thing with the same reason
    // is named once, however often the run meets it.
    void notBackedUp(const QString& what, const QString& reason);
    void note(const QString& line);
    // Entries left out on purpose: names beginning with a dot while "Skip Hidden" is on, and
    // sockets, pipes, devices and links that lead nowhere, which hold no data to copy.
    void countHiddenSkipped(qsizetype count = 1) { hiddenSkipped_ += count; }
    void countSpecialSkipped(qsizetype count = 1) { specialSkipped_ += count; }

    bool failed() const { return !items_.isEmpty(); }
    const QList<Item>& items() const { return items_; }
    const QStringList& notes() const { return notes_; }
    qsizetype hiddenSkipped() const { return hiddenSkipped_; }
    qsizetype specialSkipped() const { return specialSkipped_; }

    // The report's lines after the copies' counts: "Not backed up" with its count and one line
    // per item, then the counts of what was skipped on purpose. None when there is nothing to say.
    QStringList summaryLines() const;
    // One item as its report line shows it.
    static QString ItemLine(const Item& item);

  private:
    QList<Item> items_;
    QSet<QString> named_;
    QStringList notes_;
    qsizetype hiddenSkipped_ = 0;
    qsizetype specialSkipped_ = 0;
};

// A count line of the report: the label padded to the width of the others, then the number.
QString ReportCountLine(const QString& label, qsizetype count);

}  // namespace harbex
