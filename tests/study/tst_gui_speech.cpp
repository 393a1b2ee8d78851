// Reading aloud in the study window and on the test page, through the stand-in engine: the
// "Vorlesen" button and its keys on the learning card and after a checked answer, the
// setting "Nach jeder Antwort vorlesen", and the notes when a language or voice is missing.

#include "../common/guitestsupport.h"
#include "studyguifixture.h"

#include "base/guispeakbutton.h"
#include "base/speech.h"
#include "lessonfiles/unitlanguages.h"
#include "study/frmstudymain.h"
#include "shell/guisettingspage.h"
#include "study/guistudypages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

using Fx = StudyFixture;

struct SpeechFixture : Fx {
    StandInSpeechEngine *engine = nullptr;
    QString unit;
    explicit SpeechFixture(const UnitLanguages &languages)
    {
        auto e = std::make_unique<StandInSpeechEngine>(QStringList { "de-DE", "en-GB" });
        engine = e.get();
        Speech_SetEngine(std::move(e));
        unit = writeUnit(QStringLiteral("Tiere"),
                         { voc(QStringLiteral("dog"), QStringLiteral("Hund")),
                           voc(QStringLiteral("cat"), QStringLiteral("Katze")) });
        UnitLanguages_Write(unit, languages);
    }
    QStringList said() const
    {
        QStringList out;
        for (const auto &s : engine->said)
            out << s.language + QLatin1Char(':') + s.text;
        return out;
    }
};

const UnitLanguages kEnglish { QStringLiteral("en-GB"), QStringLiteral("de-DE") };

struct Window {
    frmStudyMain w;
    Window()
    {
        w.resize(1000, 700);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.GUI_Initialize();
        w.Study_Start();
    }
    void answer(const QString &text)
    {
        QTest::keyClicks(w.TXTTrans, text);
        QTest::keyClick(w.TXTTrans, Qt::Key_Return);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, k, m);
    }
};

} // namespace

class TestGuiSpeech : public QObject {
    Q_OBJECT
private slots:
    void testReadsOnlyOnceAnswerIsChecked();
    void learningCardReadsBothSides();
    void readingAfterEachAnswer_data();
    void readingAfterEachAnswer();
    void missingLanguageOrVoiceIsNoted();
    void settingIsTheUsersNotTheOptionSets();
};

void TestGuiSpeech::testReadsOnlyOnceAnswerIsChecked()
{
    SpeechFixture f(kEnglish);
    Fx::prepareTest({ f.unit });
    Window r;
    SpeakButton *button = r.w.cmdSpeak;
    QCOMPARE(button->accessibleName(), QStringLiteral("Vorlesen"));
    QVERIFY(button->toolTip().contains(QStringLiteral("F3")));
    // While the answer is asked for, neither the button nor its key gives it away.
    QVERIFY(!button->isVisible());
    r.key(Qt::Key_F3);
    QVERIFY(f.said().isEmpty());
    QCOMPARE(r.w.TXTTrans->text(), QString());

    r.answer(QStringLiteral("dgo"));
    QVERIFY(button->isVisible());
    r.key(Qt::Key_F3);
    r.key(Qt::Key_F3, Qt::ShiftModifier);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(f.said(), QStringList({ "en-GB:dog", "de-DE:Hund", "en-GB:dog", "de-DE:Hund" }));
    // The verdict stays as it was; the next entry hides the button again.
    QVERIFY(r.w.lblStatus->text().startsWith(QStringLiteral("Die Antwort ist falsch!")));
    r.key(Qt::Key_Return);
    QVERIFY(!button->isVisible());
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiSpeech::learningCardReadsBothSides()
{
    SpeechFixture f(kEnglish);
    Fx::prepareLearning(f.unit);
    Window r;
    QVERIFY(r.w.cmdSpeak->isVisible());
    r.key(Qt::Key_F3);
    r.key(Qt::Key_F3, Qt::ShiftModifier);
    r.key(Qt::Key_Return);
    r.key(Qt::Key_F3);
    QCOMPARE(f.said(), QStringList({ "en-GB:dog", "de-DE:Hund", "en-GB:cat" }));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiSpeech::readingAfterEachAnswer_data()
{
    QTest::addColumn<bool>("setting");
    QTest::addColumn<QString>("foreign"); // the unit's foreign language
    QTest::addColumn<QStringList>("said");
    QTest::addRow("on") << true << "en-GB" << QStringList { "en-GB:dog", "en-GB:cat" };
    QTest::addRow("off") << false << "en-GB" << QStringList {};
    // No language chosen: nothing read and nothing said about it after each answer.
    QTest::addRow("on, no language") << true << "" << QStringList {};
}

void TestGuiSpeech::readingAfterEachAnswer()
{
    QFETCH(bool, setting);
    QFETCH(QString, foreign);
    QFETCH(QStringList, said);
    SpeechFixture f({ foreign, QStringLiteral("de-DE") });
    Users[1].speakAfterAnswer = setting ? 1 : 0;
    Fx::prepareTest({ f.unit });
    Window r;
    const QString statusBefore = QStringLiteral("Die Antwort ist falsch!\nWeiter mit <Enter>");
    r.answer(QStringLiteral("wolf")); // wrong: the right answer is read
    QCOMPARE(r.w.lblStatus->text(), statusBefore);
    r.key(Qt::Key_Return);
    r.answer(QStringLiteral("cat"));
    QCOMPARE(f.said(), said);
    // Escape asks first; staying in the run reads nothing more.
    f.env.prompter.expectMessage(QStringLiteral("Abfrage beenden?"), MsgResult::No);
    r.key(Qt::Key_Escape);
    QCOMPARE(f.said(), said);
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiSpeech::missingLanguageOrVoiceIsNoted()
{
    // Latin as the foreign language, for which the engine has no voice; no native language.
    SpeechFixture f({ QStringLiteral("la"), QString() });
    Fx::prepareTest({ f.unit });
    Window r;
    r.answer(QStringLiteral("dog"));
    const QString verdict = r.w.lblStatus->text();
    r.key(Qt::Key_F3);
    const QString noVoice
        = QStringLiteral("Vorlesen ist nicht möglich: Die Sprachausgabe hat keine Stimme für Latein (la).");
    QCOMPARE(r.w.lblStatus->text(), verdict + QLatin1Char('\n') + noVoice);
    r.key(Qt::Key_F3); // said once only
    QCOMPARE(r.w.lblStatus->text(), verdict + QLatin1Char('\n') + noVoice);
    r.key(Qt::Key_Return);
    r.answer(QStringLiteral("cat"));
    r.key(Qt::Key_F3);
    QCOMPARE(r.w.lblStatus->text(), verdict);
    r.key(Qt::Key_F3, Qt::ShiftModifier);
    QVERIFY(r.w.lblStatus->text().endsWith(QStringLiteral("keine Sprache der Muttersprache gewählt "
                                                          "(\"Lektionen verwalten\", \"Details\").")));
    QVERIFY(f.said().isEmpty());
    // Everything else goes on as before.
    QCOMPARE(r.w.state(), frmStudyMain::RunState::Verdict);
    f.env.prompter.expectMessage(QStringLiteral("Abfrage beenden?"), MsgResult::No);
    r.key(Qt::Key_Escape);
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiSpeech::settingIsTheUsersNotTheOptionSets()
{
    // The choice sits on the settings page with the user's own settings.
    Fx f;
    NoPageHost host;
    QWidget main;
    AppState.mode = 3;
    Users[1].speakAfterAnswer = 1;
    auto *page = new SettingsPage(&host, &main);
    main.resize(700, 600);
    main.show();
    page->show();
    page->enter();
    QCheckBox *box = page->chkSpeakAfterAnswer;
    QCOMPARE(box->text(), QStringLiteral("Nach jeder Antwort vorlesen"));
    QVERIFY(box->isChecked());
    QVERIFY(box->isVisible());
    box->click();
    QCOMPARE(Users[1].speakAfterAnswer, 0);
    WENDREL_VERIFY_CLEAN(f.env);
}

QTEST_MAIN(TestGuiSpeech)
#include "tst_gui_speech.moc"
