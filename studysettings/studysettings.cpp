/*
 * Turns the control state of the test or learning page into AppState.study, and keeps the chosen
 * units and their display texts. The test list always has at least one slot: adding replaces a
 * lone empty slot, and removing the last entry restores that slot.
 */
#include "studysettings/studysettings.h"

#include "lessonfiles/unitfile.h"
#include "studysettings/unitnames.h"

std::vector<TestUnit> TestUnits(1);
TestUnit LearnUnit;

void Study_SettingsFromTestPane(const TestPaneOptions &pane, StudySettings &settings)
{
    const auto &opt = pane.OPTOption;
    const auto &chk = pane.chkCheck;
    // With the test page's defaults (options 0, 2, 7 and 8 on) this gives Direction 0, DisplayMode
    // 0, OrderMode 0 and RequiredMode 0.
    settings.Direction = opt[0] ? 0 : 1;
    settings.DisplayMode = opt[2] ? 0 : (opt[3] ? 1 : 2);
    settings.OrderMode = opt[7] ? 0 : 1;
    settings.SubItemsFollowMain = chk[0] != 0;
    // Option 8 gives 0 and option 5 gives 1; otherwise the tolerance slider's per-cent value
    // (10..100) becomes the mode.
    settings.RequiredMode = opt[8] ? 0 : (opt[5] ? 1 : pane.tolerance);
    // With check box 2 off, the time limit is 0.
    settings.TimeLimit = chk[2] != 0 ? pane.timeLimit : 0;
    settings.RepeatUnknown = chk[3] != 0;
    settings.ToIsOptional = chk[4] != 0;
    settings.BracketsAreOptional = chk[5] != 0;
    settings.ShowUserIntro = chk[6] != 0;
    settings.BeepOnMistake = chk[1] != 0;
}

void Study_SettingsFromLearnPane(const LearnPaneOptions &pane, StudySettings &settings)
{
    const auto &opt = pane.OPTOption2;
    settings.Direction = opt[0] ? 0 : 1;
    settings.DisplayMode = opt[2] ? 0 : (opt[3] ? 1 : 2);
    settings.OrderMode = opt[5] ? 0 : 1;
    settings.SubItemsFollowMain = pane.subItemsFollowMain != 0;
    // With option 8 on, the display time is 0; otherwise it is the slider's seconds.
    settings.TimeLimit = opt[8] ? 0 : pane.displayTime;
    // A learning run always sets these four, whatever the page shows; BeepOnMistake is left as it
    // was.
    settings.BracketsAreOptional = false;
    settings.ToIsOptional = false;
    settings.RepeatUnknown = false;
    settings.RequiredMode = 1;
    settings.ShowUserIntro = pane.showUserIntro != 0;
}

void Study_GetSettings(const TestPaneOptions &testPane, const LearnPaneOptions &learnPane)
{
    // Any other mode leaves AppState.study unchanged.
    if (AppState.mode == 3)
        Study_SettingsFromTestPane(testPane, AppState.study);
    else if (AppState.mode == 2)
        Study_SettingsFromLearnPane(learnPane, AppState.study);
}

QString Study_NoUnitText()
{
    return QStringLiteral("<keine ausgewählt>");
}

QString Study_MissingUnitMessage(const QString &relativePath)
{
    return QStringLiteral("Die Lektion \"%1\" wurde nicht gefunden. Sie wurde gelöscht, umbenannt oder "
                          "verschoben.")
        .arg(relativePath.left(relativePath.size() - 4));
}

bool TestUnits_IsEmpty()
{
    // An empty vector also counts as "none chosen".
    return TestUnits.empty() || (TestUnits.size() == 1 && TestUnits.front().Path.isEmpty());
}

void TestUnits_Add(const QString &path, bool onlyUnknown)
{
    if (TestUnits_IsEmpty())
        TestUnits.assign(1, TestUnit { path, onlyUnknown });
    else
        TestUnits.push_back(TestUnit { path, onlyUnknown });
}

void TestUnits_Remove(int index)
{
    if (index < 0 || size_t(index) >= TestUnits.size())
        return;
    // Removing the only entry resets the list to one empty slot instead of leaving the vector
    // empty.
    if (TestUnits.size() == 1)
        TestUnits_Clear();
    else
        TestUnits.erase(TestUnits.begin() + index);
}

void TestUnits_Clear()
{
    TestUnits.assign(1, TestUnit());
}

QString Study_ChosenUnitName(const TestUnit &unit)
{
    return Study_ChosenUnitName(Path_GetUserRelative(unit.Path), unit.OnlyUnknown);
}

QStringList TestUnits_DisplayLines()
{
    if (TestUnits_IsEmpty())
        return { Study_NoUnitText() };
    QStringList lines;
    for (const TestUnit &u : TestUnits)
        lines.append(Study_ChosenUnitName(u));
    return lines;
}

QString LearnUnit_DisplayText()
{
    return LearnUnit.Path.isEmpty() ? Study_NoUnitText() : Study_ChosenUnitName(LearnUnit);
}

void Mode_LeaveStudy(int current, int next)
{
    if (current == next)
        return;
    if (current == 3)
        TestUnits_Clear();
    else if (current == 2)
        LearnUnit = TestUnit();
}
