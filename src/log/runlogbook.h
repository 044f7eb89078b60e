#pragma once

#include <QDate>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace harbex {

class THarbexZoDi;
class LogWindow;

// The log of what the backups did, for a user who was not watching: lines collect in the RunLog
// and are written to today's log file in the program's folder at fixed save points.
class RunLogBook {
  public:
    explicit RunLogBook(THarbexZoDi& z) : z_(z) {}

    QStringList RunLog;

    void add(const QString& line) { RunLog << line; }

    // Names today's log file by the logging option.
    void SetLogFileName();
    // A second start on the same day continues the same log. A log of today that cannot be read
    // is renamed aside (the time in its name) and a log line says so.
    void ContinueTodaysLog();

    // Adds the lines not yet written to the day's file, under a lock that every Harbex process
    // takes: the file is read again, the new lines go after what it holds, and the whole is
    // replaced atomically. So no save ever removes lines another process (or an earlier save of
    // this one) wrote that day. A file last written before the log's day is replaced.
    bool SaveRunLog(QString* error = nullptr);
    // A save whose folder is checked first; a missing folder shows message + LogFileName.
    bool SaveRunLogChecked(const QString& message);
    // Empties the RunLog after a save; the saved lines stay in the file.
    void EmptyAfterSave();
    // Backup All reports on an empty RunLog. The lines it holds that are not saved yet still go
    // to the file at the next save.
    void StartFreshReport();

    // The lines added when the program closes in manual operation, in order.
    void AddClosingLines();
    // Closing: in manual operation the closing lines, then a checked save. Otherwise the lines
    // not yet written, if any, without closing lines. Any failure is shown as "Error creating
    // log file" and closing goes on.
    void SaveClosingLog(bool manualOperation = true);

    // Commands
    void ViewLogFile1Click();
    // Today's log, as View Log File shows it with the first option (a click on a desktop notice).
    void ViewTodaysLog();
    // The viewer the user chose ("Log View"), or empty when logs show in the program's own
    // window: nothing was chosen, or the value is one the program picked by itself.
    QString chosenViewer() const;
    // The program "Open in editor" starts: the desktop's opener or an editor this machine has.
    QString editorProgram() const;
    // The program's own log window, once a log has been shown in it.
    LogWindow* logWindow() const;
    void EnabLogExecute();
    void ClearLog1Click();
    void Page14ResetClick();
    void Button1Click();  // "Clear" on the Diags tab

    QStringList DiagBox;
    bool DiagTabVisible = false;
    QString CountLab = QStringLiteral("0");
    bool LogOptionsVisible = true;
    bool ViewOptionsVisible = true;
    bool LogOptionsBtnEnabled = true;

  private:
    QString proposedLogName() const;
    // Asks when the chosen viewer is missing; true when a log may be shown now.
    bool viewerReady();
    // Shows a log file with the chosen viewer, or in the program's own window.
    void showLog(const QString& file);
    QPointer<QObject> logWindow_;  // a LogWindow; gone when the user closed it
    THarbexZoDi& z_;
    // How many leading lines of the RunLog the file holds already (read at start-up or saved).
    qsizetype savedLines_ = 0;
    QString savedTo_;    // the file those lines are in
    QString savedLast_;  // the last of them, to see that the RunLog still begins with them
    // How many leading lines of the RunLog are in the file now.
    qsizetype linesInFile() const;
    // Lines taken out of the RunLog before they were saved.
    QStringList unsaved_;
    // The day whose lines the log file collects: the day its name was given.
    QDate logDay_;
};

// Opens a program with a parameter text, as the desktop shell would, without waiting for it.
// A parameter that names an existing file is passed whole, whatever its length or blanks.
void ShellOpen(const QString& program, const QString& parameters, const QString& folder,
               int showMode);

}  // namespace harbex
