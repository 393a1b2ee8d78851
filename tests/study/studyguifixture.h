#pragma once
// A logged-in user with units on disk, for the study window and page tests.

#include "testsupport.h"

#include "base/records.h"
#include "lessonfiles/unitfile.h"
#include "study/studyrun.h"

#include <QDir>
#include <vector>

struct StudyFixture {
    TestEnv env;
    StudyFixture()
    {
        logInUser(QStringLiteral("Anna"));
        Users[1].fonts.fill(StandardFont);
        QDir().mkpath(AppInfo.usersDir + QStringLiteral("/Anna/Englisch"));
    }
    // Writes a unit of main entries (foreign, native, pronunciation, remark) and returns
    // its absolute path.
    static QString writeUnit(const QString &name, const std::vector<MainVoc> &vocs, const QString &intro = QString())
    {
        UnitProps props;
        props.Description = QStringLiteral("Test");
        props.Intro = intro;
        props.Created = QStringLiteral("01.07.2002");
        props.LastTest = QStringLiteral("00.00.0000");
        const QString path = AppInfo.usersDir + QStringLiteral("/Anna/Englisch/") + name + QStringLiteral(".wdu");
        writeBytes(path, Unit_Serialize(vocs, props, AppInfo.unitFormatVersion));
        return path;
    }
    static MainVoc voc(const QString &foreign, const QString &native, const QString &pronun = QString(),
                       const QString &remark = QString())
    {
        return MainVoc { foreign, native, pronun, remark, {} };
    }
    // A test (mode 3) over the given units in their fixed order, the first one loaded.
    static void prepareTest(const QStringList &paths)
    {
        AppState.mode = 3;
        TestUnits.clear();
        for (const QString &p : paths)
            TestUnits.push_back(TestUnit { p, false });
        StudySettings &s = AppState.study;
        s.OrderMode = 1;
        s.UnitIndex = 0;
        AppState.loadPurpose = 3;
        Files_LoadUnit(paths.front());
        AppState.loadPurpose = 0;
    }
    static void prepareLearning(const QString &path)
    {
        AppState.mode = 2;
        LearnUnit = TestUnit { path, false };
        StudySettings &s = AppState.study;
        s.OrderMode = 1;
        s.RequiredMode = 1;
        s.RepeatUnknown = false;
        s.Direction = 1; // the learning page's standard: the foreign text is shown
        AppState.loadPurpose = 4;
        Files_LoadUnit(path);
        AppState.loadPurpose = 0;
    }
};
