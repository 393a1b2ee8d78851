#pragma once
// Settings of a run. The test page ("Abfrage") and the learning page ("Lernen") of the
// main window hold their settings in controls; TestPaneOptions and LearnPaneOptions are
// the state of those controls (what an option set saves), and Study_GetSettings turns the
// state of the current page into AppState.study when a run starts. The units chosen for
// a test are TestUnits (slot 0 with an empty Path means none), the unit chosen for
// learning is LearnUnit.
//
// The record stands below the study pages (study/), the lesson manager (which chooses
// the units) and the option sets (which save the pages' controls), so that none of them
// includes another for it; it includes only lessonfiles/ and base/.

#include "base/records.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// Controls of the test page. OPTOption[i] is option button i (0/1 direction, 2/3/4
// display, 7/6 order, 8/5/9 required meanings), chkCheck[i] check box i (1 on, 0 off).
struct TestPaneOptions {
    std::array<bool, 10> OPTOption { true, false, true, false, false, false, false, true, true, false };
    std::array<int, 7> chkCheck { 0, 1, 0, 1, 1, 1, 1 };
    int tolerance = 80; // Slider(0), per cent, 10..100
    int timeLimit = 20; // Slider(1), seconds, 2..120
    bool operator==(const TestPaneOptions &o) const
    {
        return OPTOption == o.OPTOption && chkCheck == o.chkCheck && tolerance == o.tolerance
            && timeLimit == o.timeLimit;
    }
};

// Controls of the learning page: OPTOption2[i] (0/1 direction, 2/3/4 display, 5/6 order,
// 8/7 pace), chkCheck2(1) and chkCheck2(4), and Slider(2).
struct LearnPaneOptions {
    std::array<bool, 9> OPTOption2 { false, true, true, false, false, true, false, false, true };
    int subItemsFollowMain = 0; // chkCheck2(1)
    int showUserIntro = 1; // chkCheck2(4)
    int displayTime = 20; // Slider(2), seconds, 2..120
    bool operator==(const LearnPaneOptions &o) const
    {
        return OPTOption2 == o.OPTOption2 && subItemsFollowMain == o.subItemsFollowMain
            && showUserIntro == o.showUserIntro && displayTime == o.displayTime;
    }
};

// Slider ranges of both pages.
constexpr int kToleranceMin = 10;
constexpr int kToleranceMax = 100;
constexpr int kSecondsMin = 2;
constexpr int kSecondsMax = 120;

// The run settings from a page's controls. UnitIndex, UnitPath and Props are left as
// they are; a learning run keeps BeepOnMistake.
void Study_SettingsFromTestPane(const TestPaneOptions &pane, StudySettings &settings);
void Study_SettingsFromLearnPane(const LearnPaneOptions &pane, StudySettings &settings);

// Fills AppState.study from the page of AppState.mode (3 test, 2 learning).
void Study_GetSettings(const TestPaneOptions &testPane, const LearnPaneOptions &learnPane);

// ---- Chosen units --------------------------------------------------------------------

struct TestUnit {
    QString Path;
    bool OnlyUnknown = false;
};

extern std::vector<TestUnit> TestUnits; // slot 0 with an empty Path means "empty"
extern TestUnit LearnUnit;

// Shown in place of a unit name while none is chosen.
QString Study_NoUnitText();
// Refusal of a start whose unit (path relative to the users folder) is gone from disk.
QString Study_MissingUnitMessage(const QString &relativePath);

bool TestUnits_IsEmpty();
// Appends a unit (absolute path) to the test list.
void TestUnits_Add(const QString &path, bool onlyUnknown);
// Removes the entry at index; the only entry empties the list.
void TestUnits_Remove(int index);
void TestUnits_Clear();

// Display name of a chosen unit, from its absolute path.
QString Study_ChosenUnitName(const TestUnit &unit);
// The lines of the test page's unit list: one name per chosen unit, or the single line
// "<keine ausgewählt>".
QStringList TestUnits_DisplayLines();
// The learning page's unit label.
QString LearnUnit_DisplayText();

// Leaving the test mode forgets the chosen test units; leaving learning forgets the
// learning unit. Nothing happens when `next` is the current mode.
void Mode_LeaveStudy(int current, int next);
