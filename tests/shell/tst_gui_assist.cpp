// The assistant window: its start page, paging through the introduction with its own
// buttons, and stepping aside for dialogs without losing its page.

#include "../common/testsupport.h"

#include "assistant/frmassist.h"
#include "editor/guieditorpage.h"
#include "shell/frmmain.h"
#include "shell/guiinfopages.h"
#include "shell/guisettingspage.h"
#include "study/guistudypages.h"
#include "base/guiwindows.h"
#include "base/records.h"
#include "users/accounts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

class TestGuiAssist : public QObject {
    Q_OBJECT
private slots:
    void startPage();
    void pagesThroughTheIntroduction();
    void keepsItsPageWhileAside();
};

namespace {
struct AssistFixture {
    TestEnv env;
    FRMMain main;
    AssistFixture()
    {
        Account_Create(QStringLiteral("Anna"), QStringLiteral("pw"), 0);
        AppState.userIndex = 1;
        main.resize(1024, 700);
        main.Form_Load();
        main.show();
        main.Assistant_Open();
    }
    frmAssist *a() { return main.assistant(); }
};
} // namespace

void TestGuiAssist::startPage()
{
    AssistFixture f;
    frmAssist *a = f.a();
    QVERIFY(a && a->isVisible());
    QCOMPARE(a->size(), QSize(193, 209));
    QVERIFY(a->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(a->windowFlags() & Qt::Tool);
    QCOMPARE(a->parentWidget(), &f.main);
    QCOMPARE(a->windowTitle(), QStringLiteral("Assistent"));
    QVERIFY(a->cmdNavigation[0]->isHidden());
    QVERIFY(a->cmdNavigation[1]->isHidden());
    QVERIFY(!a->cmbTopics->isHidden());
    QCOMPARE(a->cmbTopics->currentIndex(), -1);
    QCOMPARE(a->cmbTopics->itemText(0), QStringLiteral("Einführung in Wendrel"));
    QCOMPARE(a->txtDialog->height(), 97);
    QVERIFY(a->txtDialog->toPlainText().startsWith(QStringLiteral("Guten Tag,\nIch bin Ihr Assistent")));
    // Opening it ticks "Assistent aktivieren"; the account keeps its setting until the
    // settings page is left.
    QVERIFY(f.main.settingsPage()->chkCheck2[0]->isChecked());
    QCOMPARE(Users[1].assistantActive, 0);
}

void TestGuiAssist::pagesThroughTheIntroduction()
{
    AssistFixture f;
    frmAssist *a = f.a();
    a->cmbTopics->setCurrentIndex(0);
    emit a->cmbTopics->activated(0);
    QCOMPARE(a->windowTitle(), QStringLiteral("Assistent (Seite 1/12)"));
    QCOMPARE(a->cmdNavigation[0]->text(), QStringLiteral("Weiter >"));
    QCOMPARE(a->cmdNavigation[1]->text(), QStringLiteral("Themen"));
    QVERIFY(a->cmbTopics->isHidden());
    QCOMPARE(a->txtDialog->height(), 121);
    for (int p = 2; p <= 12; ++p) {
        QTest::mouseClick(a->cmdNavigation[0], Qt::LeftButton);
        QCOMPARE(a->windowTitle(), QStringLiteral("Assistent (Seite %1/12)").arg(p));
    }
    QCOMPARE(a->cmdNavigation[0]->text(), QStringLiteral("Themen"));
    QCOMPARE(a->cmdNavigation[1]->text(), QStringLiteral("< Zurück"));
    QVERIFY(a->txtDialog->toPlainText().contains(QStringLiteral("Vielen Dank")));
    QTest::mouseClick(a->cmdNavigation[1], Qt::LeftButton);
    QCOMPARE(a->windowTitle(), QStringLiteral("Assistent (Seite 11/12)"));
    QTest::mouseClick(a->cmdNavigation[0], Qt::LeftButton);
    QTest::mouseClick(a->cmdNavigation[0], Qt::LeftButton);
    QCOMPARE(a->windowTitle(), QStringLiteral("Assistent"));
    QVERIFY(!a->cmbTopics->isHidden());
    QCOMPARE(a->cmbTopics->currentIndex(), -1);
}

void TestGuiAssist::keepsItsPageWhileAside()
{
    AssistFixture f;
    frmAssist *a = f.a();
    a->cmbTopics_Click(0);
    a->cmdNavigation_Click(0);
    a->cmdNavigation_Click(0);
    {
        FloatingWindowsAside aside;
        QVERIFY(!a->isVisible());
    }
    QVERIFY(a->isVisible());
    QCOMPARE(a->page(), 2);
    QCOMPARE(a->windowTitle(), QStringLiteral("Assistent (Seite 3/12)"));
    // Opening it again while it is open keeps the page as well.
    f.main.Assistant_Open();
    QCOMPARE(f.main.assistant(), a);
    QCOMPARE(a->page(), 2);
}

QTEST_MAIN(TestGuiAssist)
#include "tst_gui_assist.moc"
