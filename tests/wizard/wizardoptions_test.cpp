#include <gtest/gtest.h>

#include "app/options/optionspanel.h"
#include "wizardfixture.h"

namespace harbex::test {
namespace {

// Options -> Options while the wizard is shown ends the wizard, with its end question where the
// wizard has one, and then shows the panel; it never does nothing.
TEST_F(WizardTest, OptionsWhileTheWizardIsShownEndsItFirstWithItsEndQuestion) {
    Wizard& w = started();
    w.ShowWizardPage(kPage5);
    answerPrompt(0);  // Discard: the saved set is loaded again
    z->commands.action(P("Showoptions"))->trigger();
    EXPECT_EQ(world.dialogs().formsShown, QStringList{P("harbex::TWizardPrompt")});
    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(z->view.OptionsVisible);
    EXPECT_EQ(z->options().currentCaption(), P("Misc"));
    EXPECT_FALSE(z->commands.isEnabled(P("OptionsBtn")));
}

TEST_F(WizardTest, OptionsDuringASinglePageEditEndsTheEditAndKeepsTheTab) {
    loadedOffice();
    z->options().OptionsClick();
    z->showOptionsPanel(P("Source Options"));
    z->wizard().JumpToWizardClick(kPage4);
    ASSERT_TRUE(z->wizard().visible());
    z->commands.action(P("Showoptions"))->trigger();
    EXPECT_FALSE(z->wizard().visible());
    EXPECT_FALSE(z->SinglePageEdit);
    EXPECT_TRUE(world.dialogs().formsShown.isEmpty()) << "a single page ends without the question";
    EXPECT_EQ(z->options().currentCaption(), P("Source Options"));
}

TEST_F(WizardTest, EditSequenceInTheEndQuestionLeadsToTheSequenceList) {
    Wizard& w = started();
    answerPrompt(3);
    z->commands.action(P("OptionsBtn"))->trigger();
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(z->options().currentCaption(), P("Sequence List"));
}

}  // namespace
}  // namespace harbex::test
