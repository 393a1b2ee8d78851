// Run settings from the pages' controls, the units chosen for a test or for learning, and
// how a unit's path is shown in the lists of chosen units and the review's caption.

#include "../common/testsupport.h"

#include "shell/programrecords.h"
#include "base/records.h"
#include "studysettings/studysettings.h"
#include "studysettings/unitnames.h"

#include <QTest>

namespace {

// The settings that a page gives, as one line for compact comparisons.
QString summary(const StudySettings &s)
{
    // Builds one line holding all eleven settings, so a page's whole result is checked by a single
    // QCOMPARE and a failure shows every field at once. The flags go through int so they print as
    // 0 or 1.
    return QStringLiteral("dir %1 disp %2 order %3 follow %4 req %5 time %6 repeat %7 to %8 brackets %9 intro %10 "
                          "beep %11")
        .arg(s.Direction)
        .arg(s.DisplayMode)
        .arg(s.OrderMode)
        .arg(int(s.SubItemsFollowMain))
        .arg(s.RequiredMode)
        .arg(s.TimeLimit)
        .arg(int(s.RepeatUnknown))
        .arg(int(s.ToIsOptional))
        .arg(int(s.BracketsAreOptional))
        .arg(int(s.ShowUserIntro))
        .arg(int(s.BeepOnMistake));
}

// Each index in on is set true first and each in off is then set false, so an index listed in both
// ends false. Every index must lie in 0..9, because the array has ten entries and nothing checks
// the bounds.
void select(std::array<bool, 10> &opt, std::initializer_list<int> on, std::initializer_list<int> off)
{
    for (int i : on)
        opt[size_t(i)] = true;
    for (int i : off)
        opt[size_t(i)] = false;
}

} // namespace

class TestStudySettings : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before each test function. Resetting the shared records here keeps state
    // from one test, such as the AppState values written by settingsOfTheCurrentMode, away from
    // the next.
    void init() { Program_ResetRecords(); }
    void testPage();
    void learningPage();
    void settingsOfTheCurrentMode();
    void testUnits();
    void unitNames_data();
    void unitNames();
};

void TestStudySettings::testPage()
{
    StudySettings s;
    TestPaneOptions pane;
    // An untouched test pane gives zero for every numeric setting and 1 for the five flags from
    // repeat to beep.
    Study_SettingsFromTestPane(pane, s);
    QCOMPARE(summary(s),
             QStringLiteral("dir 0 disp 0 order 0 follow 0 req 0 time 0 repeat 1 to 1 brackets 1 intro 1 beep 1"));

    // With options 1, 4, 6 and 9 on and only the first checkbox ticked, the pane yields direction
    // 1, display 2, order 1 and required mode 80. Every flag from repeat to beep becomes 0.
    select(pane.OPTOption, { 1, 4, 6, 9 }, { 0, 2, 7, 8 });
    pane.chkCheck = { 1, 0, 0, 0, 0, 0, 0 };
    pane.timeLimit = 45; // the slider's value counts only while the limit is on
    Study_SettingsFromTestPane(pane, s);
    QCOMPARE(summary(s),
             QStringLiteral("dir 1 disp 2 order 1 follow 1 req 80 time 0 repeat 0 to 0 brackets 0 intro 0 beep 0"));

    // Swapping option 4 for 3 and option 9 for 5 changes the expected display mode from 2 to 1 and
    // the required mode from 80 to 1.
    select(pane.OPTOption, { 3, 5 }, { 4, 9 });
    // Ticking the third checkbox switches the time limit on, so the 45 stored earlier now reaches
    // TimeLimit.
    pane.chkCheck[2] = 1;
    Study_SettingsFromTestPane(pane, s);
    QCOMPARE(s.DisplayMode, 1);
    QCOMPARE(s.RequiredMode, 1);
    QCOMPARE(s.TimeLimit, 45);
}

void TestStudySettings::learningPage()
{
    StudySettings s;
    s.BeepOnMistake = false; // a learning start leaves it as it is
    LearnPaneOptions pane;
    Study_SettingsFromLearnPane(pane, s);
    // An untouched learning pane gives direction 1, required mode 1 and intro 1, and beep keeps
    // the false set above.
    QCOMPARE(summary(s),
             QStringLiteral("dir 1 disp 0 order 0 follow 0 req 1 time 0 repeat 0 to 0 brackets 0 intro 1 beep 0"));

    // The learning pane has nine options where the test pane has ten. With options 0, 4, 6 and 7
    // on, the expected values are direction 0, display 2 and order 1, and displayTime 5 comes
    // through as TimeLimit 5.
    pane.OPTOption2 = { true, false, false, false, true, false, true, true, false };
    pane.subItemsFollowMain = 1;
    pane.showUserIntro = 0;
    pane.displayTime = 5;
    Study_SettingsFromLearnPane(pane, s);
    QCOMPARE(summary(s),
             QStringLiteral("dir 0 disp 2 order 1 follow 1 req 1 time 5 repeat 0 to 0 brackets 0 intro 0 beep 0"));
}

void TestStudySettings::settingsOfTheCurrentMode()
{
    AppState.study.UnitIndex = 2;
    AppState.study.UnitPath = QStringLiteral("B/x.wdu");
    AppState.study.Props.Description = QStringLiteral("kept");
    TestPaneOptions test;
    test.OPTOption[0] = false;
    test.OPTOption[1] = true;
    LearnPaneOptions learn;
    learn.OPTOption2[8] = false;
    learn.OPTOption2[7] = true;

    // Modes 3 and 2 each read one of the two panes. Their expected time limits differ (0 versus
    // 20), so the test can tell which pane was used.
    AppState.mode = 3;
    Study_GetSettings(test, learn);
    QCOMPARE(AppState.study.Direction, 1);
    QCOMPARE(AppState.study.TimeLimit, 0);
    AppState.mode = 2;
    Study_GetSettings(test, learn);
    QCOMPARE(AppState.study.TimeLimit, 20);
    QCOMPARE(AppState.study.RequiredMode, 1);
    AppState.mode = 1; // not a study page: nothing changes
    AppState.study.TimeLimit = 7;
    Study_GetSettings(test, learn);
    QCOMPARE(AppState.study.TimeLimit, 7);

    // Unit index, unit path and description are not page settings, so all three must survive the
    // three Study_GetSettings calls above.
    QCOMPARE(AppState.study.UnitIndex, 2);
    QCOMPARE(AppState.study.UnitPath, QStringLiteral("B/x.wdu"));
    QCOMPARE(AppState.study.Props.Description, QStringLiteral("kept"));
}

void TestStudySettings::testUnits()
{
    TestEnv env;
    const QString verbs = AppInfo.usersDir + QStringLiteral("/Benutzer1/Englisch/Verben");
    // An empty selection shows the placeholder text both in the list of test units and for the
    // learning unit.
    QVERIFY(TestUnits_IsEmpty());
    QCOMPARE(TestUnits_DisplayLines(), QStringList { QStringLiteral("<keine ausgewählt>") });
    QCOMPARE(LearnUnit_DisplayText(), QStringLiteral("<keine ausgewählt>"));

    // The same unit may be chosen twice.
    TestUnits_Add(verbs + QStringLiteral(".wdu"), false);
    TestUnits_Add(verbs + QStringLiteral(".wd1"), true);
    TestUnits_Add(verbs + QStringLiteral(".wdu"), false);
    QCOMPARE(TestUnits.size(), size_t(3));
    // Each name is shown relative to usersDir without its extension, and the entry added with
    // onlyUnknown true gets a trailing asterisk.
    QCOMPARE(TestUnits_DisplayLines(),
             (QStringList { QStringLiteral("Benutzer1/Englisch/Verben"), QStringLiteral("Benutzer1/Englisch/Verben*"),
                            QStringLiteral("Benutzer1/Englisch/Verben") }));

    // Removing the middle entry moves the later .wdu entry to index 1, which is why its
    // OnlyUnknown is false.
    TestUnits_Remove(1);
    QCOMPARE(TestUnits.size(), size_t(2));
    QVERIFY(!TestUnits[1].OnlyUnknown);
    TestUnits_Remove(5); // no such entry
    TestUnits_Remove(0);
    // Removing the last entry still leaves one entry that counts as empty, so size stays 1 while
    // TestUnits_IsEmpty reports true.
    TestUnits_Remove(0); // the only entry: the list is empty again
    QVERIFY(TestUnits_IsEmpty());
    QCOMPARE(TestUnits.size(), size_t(1));
    QCOMPARE(TestUnits_DisplayLines(), QStringList { QStringLiteral("<keine ausgewählt>") });

    LearnUnit = TestUnit { verbs + QStringLiteral(".wd1"), true };
    QCOMPARE(LearnUnit_DisplayText(), QStringLiteral("Benutzer1/Englisch/Verben*"));
    WENDREL_VERIFY_CLEAN(env);
}

void TestStudySettings::unitNames_data()
{
    // Each row runs one path through both name functions. Study_ResultUnitName receives no
    // onlyUnknown flag, yet its .wd1 rows still end in an asterisk.
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("onlyUnknown");
    QTest::addColumn<QString>("chosenName");
    QTest::addColumn<QString>("resultName");
    QTest::addRow("unit") << "Benutzer1/Englisch/Verben.wdu" << false << "Benutzer1/Englisch/Verben"
                          << "Benutzer1/Englisch/Verben";
    QTest::addRow("unknown entries") << "Benutzer1/Englisch/Verben.wd1" << true << "Benutzer1/Englisch/Verben*"
                                     << "Benutzer1/Englisch/Verben*";
    // The row names count the whole path including the extension. Up to 40 characters the name is
    // shown whole. Above that, "..." is followed by the last 33 characters of the name without its
    // extension, and any asterisk comes after the cut.
    QTest::addRow("53 characters") << "Benutzer1/Englisch/Unregelmäßige Verben Teil zwei.wdu" << false
                                   << "...ch/Unregelmäßige Verben Teil zwei"
                                   << "...ch/Unregelmäßige Verben Teil zwei";
    // Worked case: this 45-character path has a 41-character name. Dropping its first 8 characters
    // ("Benutzer") leaves "1/Englisch/Grammatik/Zeiten/Futur", exactly 33 characters.
    QTest::addRow("45 characters") << "Benutzer1/Englisch/Grammatik/Zeiten/Futur.wdu" << false
                                   << "...1/Englisch/Grammatik/Zeiten/Futur"
                                   << "...1/Englisch/Grammatik/Zeiten/Futur";
    QTest::addRow("exactly 40 characters")
        << "Benutzer1/Englisch/Grammatik/Zeit123.wdu" << false << "Benutzer1/Englisch/Grammatik/Zeit123"
        << "Benutzer1/Englisch/Grammatik/Zeit123";
    QTest::addRow("41 characters, unknown entries")
        << "Benutzer1/Englisch/Grammatik/Zeit1234.wd1" << true << "...tzer1/Englisch/Grammatik/Zeit1234*"
        << "...tzer1/Englisch/Grammatik/Zeit1234*";
    // Characters are counted, not UTF-16 units: an emoji is one character and is never
    // cut in half.
    QTest::addRow("40 characters with an emoji")
        << QString::fromUtf8("Benutzer1/Englisch/Grammatik/Zeit12\U0001F600.wdu") << false
        << QString::fromUtf8("Benutzer1/Englisch/Grammatik/Zeit12\U0001F600")
        << QString::fromUtf8("Benutzer1/Englisch/Grammatik/Zeit12\U0001F600");
    // This path is 42 characters long with a 38-character name. The 33 kept characters begin
    // exactly at the emoji, after "Anna/" is dropped.
    QTest::addRow("cut just before an emoji")
        << QString::fromUtf8("Anna/\U0001F600 Lieblingswörter/Englisch/Verben.wdu") << false
        << QString::fromUtf8("...\U0001F600 Lieblingswörter/Englisch/Verben")
        << QString::fromUtf8("...\U0001F600 Lieblingswörter/Englisch/Verben");
    QTest::addRow("emoji in the part kept")
        << QString::fromUtf8("Benutzer1/Englisch/Grammatik/Zeiten/Futur\U0001F600.wd1") << true
        << QString::fromUtf8(".../Englisch/Grammatik/Zeiten/Futur\U0001F600*")
        << QString::fromUtf8(".../Englisch/Grammatik/Zeiten/Futur\U0001F600*");
}

void TestStudySettings::unitNames()
{
    QFETCH(QString, path);
    QFETCH(bool, onlyUnknown);
    QFETCH(QString, chosenName);
    QFETCH(QString, resultName);
    // Every row expects the same text from both functions.
    QCOMPARE(Study_ChosenUnitName(path, onlyUnknown), chosenName);
    QCOMPARE(Study_ResultUnitName(path), resultName);
}

QTEST_GUILESS_MAIN(TestStudySettings)
#include "tst_studysettings.moc"
