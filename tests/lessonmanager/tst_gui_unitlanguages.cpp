// The lesson manager's language lists: "keine" and the engine's languages, the selected
// unit's languages shown and a change written beside it at once (the unit file's bytes
// unchanged), a unit that cannot have languages, a file that cannot be written, and saving
// from the editor writing the chosen languages beside the saved unit.

#include "base/speech.h"
#include "filehandlertest.h"
#include "lessonfiles/unitlanguages.h"
#include "lessonmanager/frmfilehandler.h"
#include "lessonmanager/lessonmanager.h"
#include "lessonmanagertest.h"
#include "tests/common/guitestsupport.h"
#include "tests/common/testsupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The window with the language lists; annasUnits() has its details shown.
struct LanguageLists : Opened {
    using Opened::Opened;
    QStringList shown() const { return { w.cmbLanguage[0]->currentText(), w.cmbLanguage[1]->currentText() }; }
    // Chooses the list entry with this text, as a user would.
    void choose(int side, const QString &text)
    {
        QComboBox *box = w.cmbLanguage[size_t(side)];
        const int index = box->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
};

void annasUnits()
{
    logInUser(QStringLiteral("Anna"));
    DetailsAreShown = true; // where the language lists are
    Speech_SetEngine(std::make_unique<StandInSpeechEngine>(QStringList { "fr-FR", "en-GB", "de-DE" }));
    putUserFile(QStringLiteral("Anna/Verben.wdu"), unitFile());
    putUserFile(QStringLiteral("Anna/Farben.wdu"), unitFile());
    putUserFile(QStringLiteral("Anna/Kaputt.wdu"), "kein Lektionsformat");
    UnitLanguages_Write(userPath(QStringLiteral("Anna/Verben.wdu")),
                        { QStringLiteral("en-GB"), QStringLiteral("de-DE") });
    // A language the engine has no voice for stays the unit's.
    UnitLanguages_Write(userPath(QStringLiteral("Anna/Farben.wdu")), { QStringLiteral("la"), QString() });
}

} // namespace

class TestGuiUnitLanguages : public QObject {
    Q_OBJECT
private slots:
    void listsShowAndChangeTheSelectedUnit();
    void failedWriteIsToldAndShowsTheUnitsLanguages();
    void savingWritesTheLanguagesBesideTheUnit();
};

void TestGuiUnitLanguages::listsShowAndChangeTheSelectedUnit()
{
    TestEnv env;
    annasUnits();
    LanguageLists o(2);
    frmFileHandler &w = o.w;
    QVERIFY(w.cmbLanguage[0]->isVisible());
    QCOMPARE(w.Frame1->languageLabels[0]->text(), QStringLiteral("Sprache Fremdsprache:"));
    QCOMPARE(w.Frame1->languageLabels[1]->text(), QStringLiteral("Sprache Muttersprache:"));
    QStringList items;
    for (int i = 0; i < w.cmbLanguage[1]->count(); ++i)
        items << w.cmbLanguage[1]->itemText(i);
    QCOMPARE(items, QStringList({ "keine", "Deutsch (de-DE)", "Englisch (en-GB)", "Französisch (fr-FR)" }));

    click(w.lvFileList, QStringLiteral("Verben"));
    QCOMPARE(o.shown(), QStringList({ "Englisch (en-GB)", "Deutsch (de-DE)" }));
    QVERIFY(w.cmbLanguage[0]->isEnabled());
    click(w.lvFileList, QStringLiteral("Farben"));
    QCOMPARE(o.shown(), QStringList({ "Latein (la)", "keine" }));

    // A change is written at once; the unit file stays as it was.
    const QByteArray unitBytes = readBytes(userPath(QStringLiteral("Anna/Farben.wdu")));
    o.choose(0, QStringLiteral("Französisch (fr-FR)"));
    o.choose(1, QStringLiteral("Deutsch (de-DE)"));
    QCOMPARE(UnitLanguages_OfUnit(QStringLiteral("Anna/Farben.wdu")),
             UnitLanguages({ QStringLiteral("fr-FR"), QStringLiteral("de-DE") }));
    QCOMPARE(readBytes(userPath(QStringLiteral("Anna/Farben.wdu"))), unitBytes);
    // "keine" on both sides leaves no file behind.
    o.choose(0, QStringLiteral("keine"));
    o.choose(1, QStringLiteral("keine"));
    QVERIFY(!existsRel(QStringLiteral("Anna/Farben.wdl")));

    // A damaged unit, and the folder pane, have no languages to change.
    click(w.lvFileList, QStringLiteral("Kaputt"));
    QCOMPARE(o.shown(), QStringList({ "keine", "keine" }));
    QVERIFY(!w.cmbLanguage[0]->isEnabled());
    QVERIFY(!w.cmbLanguage[1]->isEnabled());
    env.reports.clear(); // the listing reports the damaged unit
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiUnitLanguages::failedWriteIsToldAndShowsTheUnitsLanguages()
{
    TestEnv env;
    annasUnits();
    QVERIFY(QFile::remove(userPath(QStringLiteral("Anna/Farben.wdl"))));
    QDir().mkpath(userPath(QStringLiteral("Anna/Farben.wdl/blocked")));
    LanguageLists o(3);
    click(o.w.lvFileList, QStringLiteral("Farben"));
    env.prompter.expectMessage(QStringLiteral("Die Sprachen der Lektion konnten nicht gespeichert werden:"));
    o.choose(0, QStringLiteral("Englisch (en-GB)"));
    QCOMPARE(env.prompter.messages.constLast().icon, MsgIcon::Exclamation);
    QCOMPARE(o.shown(), QStringList({ "keine", "keine" }));
    QVERIFY(o.w.isVisible());
    env.reports.clear();
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiUnitLanguages::savingWritesTheLanguagesBesideTheUnit()
{
    TestEnv env;
    annasUnits();
    // The editor holds Verben; saved under a new name, its languages go along, as chosen.
    UnitVocs = Unit_NewVocs();
    UnitVocs[0].Foreign = QStringLiteral("to go");
    UnitVocs[0].Native = QStringLiteral("gehen");
    AppState.editor.unitPath = QStringLiteral("Anna/Verben.wdu");
    AppState.editor.props
        = UnitProps { QStringLiteral("alt"), QString(), QStringLiteral("01.01.2024"), QStringLiteral("00.00.0000") };
    LanguageLists o(1);
    QCOMPARE(o.shown(), QStringList({ "Englisch (en-GB)", "Deutsch (de-DE)" }));
    QVERIFY(o.w.cmbLanguage[0]->isEnabled());
    o.choose(0, QStringLiteral("Französisch (fr-FR)"));
    // Nothing is written before the unit is saved.
    QCOMPARE(UnitLanguages_OfUnit(QStringLiteral("Anna/Verben.wdu")).foreign, QStringLiteral("en-GB"));
    o.w.txtFileName->setText(QStringLiteral("Neu"));
    QTest::mouseClick(o.w.cmdAction[0], Qt::LeftButton);
    QVERIFY(!o.w.isVisible());
    QCOMPARE(UnitLanguages_OfUnit(QStringLiteral("Anna/Neu.wdu")),
             UnitLanguages({ QStringLiteral("fr-FR"), QStringLiteral("de-DE") }));
    QCOMPARE(UnitLanguages_OfUnit(QStringLiteral("Anna/Verben.wdu")).foreign, QStringLiteral("en-GB"));
    env.reports.clear();
    WENDREL_VERIFY_CLEAN(env);
}

QTEST_MAIN(TestGuiUnitLanguages)
#include "tst_gui_unitlanguages.moc"
