#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QStackedWidget;

#include "app/options/optionsbinder.h"

namespace harbex {

class THarbexZoDi;
class TabRows;

// The Options panel (Optionstabs): the pages laid over the middle of the main window where the
// user sees and changes the current set and the program's settings. Its widgets show the model,
// the settings and the window state; it owns no value of its own. The tabs stand on as many rows
// as the window's width needs, so every tab shown is one click away; Ctrl+Tab and Ctrl+Shift+Tab
// move between them too. Captions are never cut.
class OptionsPanel : public QWidget {
    Q_OBJECT
  public:
    explicit OptionsPanel(THarbexZoDi& z, QWidget* parent = nullptr);

    // "Options": the panel on its Misc page; a countdown to an automatic run stops.
    void OptionsClick();
    // "Exit Options": composes the set text (which may ask the sequencing question) and hides
    // the panel unless that question sent the user to the sequence list.
    void ExitOptionsClick();

    // Fills every widget from its owner, shows the pages the rules allow and the page chosen,
    // all without running any handler.
    void refresh();

    // The page captions, in the panel's order.
    static const QStringList& Captions();
    // Whether the tab with this caption is offered.
    bool tabShown(const QString& caption) const;
    QString currentCaption() const;
    // The page with this caption.
    QWidget* page(const QString& caption) const;
    // The tabs above the pages.
    TabRows* tabs() const { return tabs_; }
    // The help context of the page shown (its Help button's).
    int helpContext() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool ruleShows(int index) const;
    void choose(int index);
    void showIndex(int index);
    THarbexZoDi& z_;
    OptionsBinder binder_;
    TabRows* tabs_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QList<QWidget*> pageWidgets_;
};

}  // namespace harbex
