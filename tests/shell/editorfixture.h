#pragma once
// The editor page in the real main window, for the shell's editor tests: Anna logged in
// with the fonts of a new account, the window shown and active, the editor chosen; and
// units loaded through the lesson manager as a user loads them.

#include "../common/guitestsupport.h"
#include "../common/testsupport.h"

#include "base/records.h"
#include "editor/guieditorpage.h"
#include "editor/guivocgrid.h"
#include "lessonfiles/unitfile.h"
#include "lessonmanager/frmfilehandler.h"
#include "shell/frmmain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

struct EditorFixture {
    TestEnv env;
    FRMMain main;
    EditorPage *page = nullptr;
    EditorFixture()
    {
        logInUser(QStringLiteral("Anna"));
        Users[1].fonts.fill(StandardFont); // as a new account has them
        main.resize(1024, 700);
        main.Form_Load();
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        main.Mode_Switch(1);
        page = main.editorPage();
    }
    void newUnit() { main.CMDAction[0]->click(); }
    VocGrid *grid(int i) const { return page->FGList[size_t(i)]; }
    QString cell(int i, int row, int col) const { return grid(i)->grid()->TextMatrix(row, col); }
    void type(int i, const QString &text) { QTest::keyClicks(grid(i), text); }
    void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w, k, m); }

    static QString annasUnit(const QString &name)
    {
        return AppInfo.usersDir + QStringLiteral("/Anna/") + name + QStringLiteral(".wdu");
    }
    // "&Laden...": the lesson manager opens for loading into the editor, and the unit of
    // that name in Anna's folder is loaded.
    void loadThroughLessonManager(const QString &name)
    {
        whenModal<frmFileHandler>(&main, [name](frmFileHandler *w) {
            QCOMPARE(AppState.loadPurpose, 2);
            w->txtFileName->setText(name);
            w->cmdAction_Click(0);
        });
        main.CMDAction[2]->click();
    }
    // Anna's unit "Haus" of one entry ("Haus", "house") saved, then loaded.
    void loadHausUnit()
    {
        UnitVocs = Unit_NewVocs();
        UnitVocs[0].Foreign = QStringLiteral("Haus");
        UnitVocs[0].Native = QStringLiteral("house");
        QVERIFY(Files_SaveUnit(annasUnit(QStringLiteral("Haus")), false, 1));
        loadThroughLessonManager(QStringLiteral("Haus"));
    }
};
