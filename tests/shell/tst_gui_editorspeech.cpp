// (Lives with the shell tests: it drives the editor inside the real main window.)
// The editor's "Vorlesen" button and keys: the current row of the grid being worked in,
// read in the unit's languages through the stand-in engine; a unit without languages is
// told in the status line.

#include "../common/guitestsupport.h"
#include "../common/testsupport.h"
#include "editorfixture.h"

#include "base/guispeakbutton.h"
#include "base/records.h"
#include "base/speech.h"
#include "lessonfiles/unitfile.h"
#include "lessonfiles/unitlanguages.h"
#include "lessonmanager/lessonmanager.h"

#include <QLabel>
#include <QtTest>

class TestGuiEditorSpeech : public QObject {
    Q_OBJECT
private slots:
    void readsTheCurrentRow();
};

void TestGuiEditorSpeech::readsTheCurrentRow()
{
    EditorFixture f;
    auto engine = std::make_unique<StandInSpeechEngine>(QStringList { "de-DE", "en-GB" });
    StandInSpeechEngine *said = engine.get();
    Speech_SetEngine(std::move(engine));
    const QString unit = AppInfo.usersDir + QStringLiteral("/Anna/Tiere.wdu");
    UnitProps props { QString(), QString(), QStringLiteral("01.01.2024"), QStringLiteral("00.00.0000") };
    writeBytes(unit,
               Unit_Serialize({ MainVoc { QStringLiteral("dog"), QStringLiteral("Hund"), {}, {}, {} },
                                MainVoc { QStringLiteral("cat"), QStringLiteral("Katze"), {}, {}, {} } },
                              props, AppInfo.unitFormatVersion));
    UnitLanguages_Write(unit, { QStringLiteral("en-GB"), QStringLiteral("de-DE") });

    AppState.loadPurpose = 2; // loading for the editor, as the lesson manager does
    QCOMPARE(Files_LoadUnitForEditor(unit), UnitLoad::Loaded);
    AppState.loadPurpose = 0;
    QCOMPARE(AppState.editor.unitPath, QStringLiteral("Anna/Tiere.wdu"));
    VocGrid *grid = f.grid(0);
    grid->setFocus();
    grid->setCurrentCell({ 1, 1 });
    QVERIFY(f.page->cmdSpeak->isVisible());
    QCOMPARE(f.page->cmdSpeak->accessibleName(), QStringLiteral("Vorlesen"));

    QTest::keyClick(grid, Qt::Key_F3);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_F3, Qt::ShiftModifier);
    f.page->cmdSpeak->click();
    QStringList heard;
    for (const auto &s : said->said)
        heard << s.language + QLatin1Char(':') + s.text;
    QCOMPARE(heard, QStringList({ "en-GB:dog", "de-DE:Katze", "en-GB:cat" }));
    // The key typed nothing into the unit.
    QCOMPARE(f.cell(0, 2, 1), QStringLiteral("cat"));
    QVERIFY(!AppState.editor.changed);

    // A unit without languages: the status line says where to choose them.
    QVERIFY(QFile::remove(Path_LanguagesForm(unit)));
    QTest::keyClick(grid, Qt::Key_F3);
    QCOMPARE(said->said.size(), size_t(3));
    QVERIFY(f.main.lblStatus->text().contains(QStringLiteral("keine Sprache der Fremdsprache")));
    WENDREL_VERIFY_CLEAN(f.env);
}

QTEST_MAIN(TestGuiEditorSpeech)
#include "tst_gui_editorspeech.moc"
