/*
 * Gathers what a run did not back up, its notes and its skip counts, and turns them into the
 * report's closing lines. notBackedUp and note drop repeats, clear empties everything for the next
 * run, and summaryLines only reads this state.
 */
#include "engine/runproblems.h"

namespace harbex {
namespace {

// The report's count labels are all this wide, so that the numbers line up.
constexpr qsizetype kLabelWidth = 29;

}  // namespace

// Longer labels are not cut: "Not backed up" (13 characters) gets 16 spaces, so its number starts
// after column 29.
QString ReportCountLine(const QString& label, qsizetype count) {
    return label.leftJustified(kLabelWidth, u' ') + QString::number(count);
}

void RunProblems::clear() {
    items_.clear();
    named_.clear();
    notes_.clear();
    hiddenSkipped_ = 0;
    specialSkipped_ = 0;
}

void RunProblems::notBackedUp(const QString& what, const QString& reason) {
    // The newline keeps what and reason apart, so one path with two reasons is named twice.
    const QString key = what + u'\n' + reason;
    if (named_.contains(key)) return;
    named_.insert(key);
    items_ << Item{what, reason};
}

void RunProblems::note(const QString& line) {
    if (!notes_.contains(line)) notes_ << line;
}

QString RunProblems::ItemLine(const Item& item) {
    return QStringLiteral("  ") + item.what + QStringLiteral(" (") + item.reason + u')';
}

QStringList RunProblems::summaryLines() const {
    QStringList lines;
    if (!items_.isEmpty()) {
        lines << ReportCountLine(QStringLiteral("Not backed up"), items_.size());
        for (const Item& item : items_) lines << ItemLine(item);
    }
    if (hiddenSkipped_ > 0)
        lines << ReportCountLine(QStringLiteral("Hidden entries skipped"), hiddenSkipped_);
    if (specialSkipped_ > 0)
        lines << ReportCountLine(QStringLiteral("Special files skipped"), specialSkipped_);
    return lines;
}

}  // namespace harbex
