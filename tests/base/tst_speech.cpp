// Reading aloud: the notes about a missing engine or voice (each given once), the stand-in
// engine's record and log, the names of the languages, and one reading through the
// system's real speech engine where there is one.

#include "tests/common/testsupport.h"

#include "base/speech.h"
#include "base/status.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// The stand-in engine with these languages, installed as the program's; the notes go
// into `notes`.
StandInSpeechEngine *installStandIn(QStringList *notes, const QStringList &languages = { "de-DE", "en-GB" },
                                    const QString &log = QString())
{
    // Ownership passes to Speech_SetEngine, and the raw pointer is kept so the test can still read
    // what the engine recorded.
    auto engine = std::make_unique<StandInSpeechEngine>(languages, log);
    StandInSpeechEngine *raw = engine.get();
    Speech_SetEngine(std::move(engine));
    // The sink appends through the captured pointer, so the list must outlive every speech call of
    // the test.
    Speech_SetNoteSink([notes](const QString &n) { notes->append(n); });
    return raw;
}

} // namespace

class TestSpeech : public QObject {
    Q_OBJECT
private slots:
    void sayAndNotes_data();
    void sayAndNotes();
    void eachTroubleIsNotedOnce();
    void askedWithoutLanguageSaysSoEachTime();
    void notesGoToTheStatusLineByDefault();
    void standInFromTheEnvironmentLogsWhatItSays();
    void languageNamesAndCodes();
    void realEngineSpeaksWithoutBlocking();
};

void TestSpeech::sayAndNotes_data()
{
    QTest::addColumn<QStringList>("languages"); // the engine's; none: no engine
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("note"); // "" for none
    // Blank text or an empty language returns Nothing without a note; only a missing voice or a
    // missing engine is noted, and an engine with no languages counts as no engine.
    QTest::addRow("spoken") << QStringList { "en-GB" } << "house"
                            << "en-GB" << int(SpeechOutcome::Spoken) << "";
    QTest::addRow("no language chosen") << QStringList { "en-GB" } << "house"
                                        << "" << int(SpeechOutcome::Nothing) << "";
    QTest::addRow("empty text") << QStringList { "en-GB" } << "  "
                                << "en-GB" << int(SpeechOutcome::Nothing) << "";
    QTest::addRow("no voice") << QStringList { "en-GB" } << "domus"
                              << "la" << int(SpeechOutcome::NoVoice)
                              << "Vorlesen ist nicht möglich: Die Sprachausgabe hat keine Stimme für Latein (la).";
    QTest::addRow("no engine") << QStringList {} << "house"
                               << "en-GB" << int(SpeechOutcome::NoEngine)
                               << "Vorlesen ist nicht möglich: Es ist keine Sprachausgabe des Systems verfügbar.";
}

void TestSpeech::sayAndNotes()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, text);
    QFETCH(QString, language);
    QFETCH(int, outcome);
    QFETCH(QString, note);
    TestEnv env;
    QStringList notes;
    StandInSpeechEngine *engine = installStandIn(&notes, languages);
    // Outcomes are compared as ints because the data column holds them as int.
    QCOMPARE(int(Speech_Say(text, language)), outcome);
    QCOMPARE(notes, note.isEmpty() ? QStringList() : QStringList { note });
    // The engine records a call only when the outcome is Spoken, with its text and language passed
    // through unchanged.
    QCOMPARE(engine->said.size(), size_t(outcome == int(SpeechOutcome::Spoken) ? 1 : 0));
    if (!engine->said.empty()) {
        QCOMPARE(engine->said[0].text, text);
        QCOMPARE(engine->said[0].language, language);
    }
    WENDREL_VERIFY_CLEAN(env);
}

void TestSpeech::eachTroubleIsNotedOnce()
{
    TestEnv env;
    QStringList notes;
    installStandIn(&notes);
    QCOMPARE(Speech_Say(QStringLiteral("domus"), QStringLiteral("la")), SpeechOutcome::NoVoice);
    QCOMPARE(Speech_Say(QStringLiteral("villa"), QStringLiteral("la")), SpeechOutcome::NoVoice);
    QCOMPARE(Speech_Say(QStringLiteral("maison"), QStringLiteral("fr-FR")), SpeechOutcome::NoVoice);
    QCOMPARE(Speech_Say(QStringLiteral("Haus"), QStringLiteral("de-DE")), SpeechOutcome::Spoken);
    // A missing voice is noted once per language: the second Latin request adds nothing, French
    // adds the second note and the spoken German word adds none.
    QCOMPARE(notes.size(), 2); // Latin once, French once
    QVERIFY(notes[1].contains(QStringLiteral("Französisch (fr-FR)")));
    WENDREL_VERIFY_CLEAN(env);
}

void TestSpeech::askedWithoutLanguageSaysSoEachTime()
{
    TestEnv env;
    QStringList notes;
    StandInSpeechEngine *engine = installStandIn(&notes);
    // Each of these calls gives a note of its own; the bool selects whether the note names the
    // lesson's foreign or native language.
    QCOMPARE(Speech_SayAsked(QStringLiteral("house"), QString(), false), SpeechOutcome::Nothing);
    QCOMPARE(Speech_SayAsked(QStringLiteral("Haus"), QString(), true), SpeechOutcome::Nothing);
    QCOMPARE(notes,
             QStringList({ "Vorlesen: Für diese Lektion ist keine Sprache der Fremdsprache gewählt "
                           "(\"Lektionen verwalten\", \"Details\").",
                           "Vorlesen: Für diese Lektion ist keine Sprache der Muttersprache gewählt "
                           "(\"Lektionen verwalten\", \"Details\")." }));
    QCOMPARE(Speech_SayAsked(QStringLiteral("Haus"), QStringLiteral("de-DE"), true), SpeechOutcome::Spoken);
    QCOMPARE(engine->said.size(), size_t(1));
    WENDREL_VERIFY_CLEAN(env);
}

void TestSpeech::notesGoToTheStatusLineByDefault()
{
    // No note sink is installed in this test, so the note is expected on the status line.
    TestEnv env;
    Speech_SetEngine(std::make_unique<StandInSpeechEngine>(QStringList {}));
    // Clearing the status line first ensures the compared text comes from this call alone.
    Status_OutPut(QString());
    Speech_Say(QStringLiteral("house"), QStringLiteral("en-GB"));
    QCOMPARE(Status_Current(),
             QStringLiteral("Vorlesen ist nicht möglich: Es ist keine Sprachausgabe des Systems verfügbar."));
    WENDREL_VERIFY_CLEAN(env);
}

void TestSpeech::standInFromTheEnvironmentLogsWhatItSays()
{
    TestEnv env;
    const QString log = env.root() + QStringLiteral("/said.txt");
    // The engine chosen from the environment writes one line per call: the language, a tab, then
    // the text with its line break turned into a space, as the expected file shows.
    qputenv("WENDREL_SPEECH_LOG", QFile::encodeName(log));
    Speech_SetEngine(nullptr); // chosen anew from the environment
    QCOMPARE(Speech_Say(QStringLiteral("the house\nis old"), QStringLiteral("en-GB")), SpeechOutcome::Spoken);
    QCOMPARE(Speech_Say(QStringLiteral("Straße"), QStringLiteral("de-DE")), SpeechOutcome::Spoken);
    QCOMPARE(QString::fromUtf8(readBytes(log)), QStringLiteral("en-GB\tthe house is old\nde-DE\tStraße\n"));
    // Unset so that later engine choices in the same process do not log.
    qunsetenv("WENDREL_SPEECH_LOG");
    WENDREL_VERIFY_CLEAN(env);
}

void TestSpeech::languageNamesAndCodes()
{
    // A known code shows its German name with the code in brackets, in the case it was given; an
    // empty code shows keine and an unknown one shows just the code.
    QCOMPARE(Speech_LanguageName(QString()), QStringLiteral("keine"));
    QCOMPARE(Speech_LanguageName(QStringLiteral("en-GB")), QStringLiteral("Englisch (en-GB)"));
    QCOMPARE(Speech_LanguageName(QStringLiteral("FR")), QStringLiteral("Französisch (FR)"));
    QCOMPARE(Speech_LanguageName(QStringLiteral("qu")), QStringLiteral("qu"));
    for (const char *good : { "en", "en-GB", "zh-Hant-TW", "yue" })
        QVERIFY2(Speech_IsLanguageCode(QString::fromLatin1(good)), good);
    // The rejected set covers an empty string, one letter, an underscore, a trailing hyphen, a
    // path, a space and a plain word.
    for (const char *bad : { "", "e", "en_GB", "en-", "../x", "en GB", "english" })
        QVERIFY2(!Speech_IsLanguageCode(QString::fromLatin1(bad)), bad);

    // The lists are ordered by the names they show.
    TestEnv env;
    Speech_SetEngine(std::make_unique<StandInSpeechEngine>(QStringList { "fr-FR", "de-DE", "en-GB", "da" }));
    // Given in the order fr-FR, de-DE, en-GB, da, the codes come back ordered by their displayed
    // names.
    QCOMPARE(Speech_Languages(), QStringList({ "da", "de-DE", "en-GB", "fr-FR" }));
}

void TestSpeech::realEngineSpeaksWithoutBlocking()
{
    TestEnv env;
    // Ten seconds for speech-dispatcher to start and answer.
    Speech_SetEngine(Speech_NewQtEngine(10000, 10000));
    // Skipped or not, the engine closes while the application exists.
    struct Close {
        // The destructor runs on every way out of the function, including QSKIP and a failed
        // check, so the real engine is released while the application still exists.
        ~Close() { Speech_SetEngine(nullptr); }
    } close;
    SpeechEngine &engine = Speech_Engine();
    QElapsedTimer started;
    started.start();
    engine.start();
    // start must return at once; the 500 ms bound catches a start that waits for the engine to
    // answer.
    QVERIFY2(started.elapsed() < 500, "starting the engine waited for it");
    const QStringList languages = engine.languages();
    if (languages.isEmpty())
        QSKIP("No working speech engine: Qt's text-to-speech module with speech-dispatcher did not answer "
              "within 10 s, or offers no voice.");
    QString english;
    // The last voice whose code begins with en is the one used.
    for (const QString &l : languages) {
        if (l.startsWith(QLatin1String("en")))
            english = l;
    }
    if (english.isEmpty())
        QSKIP("The system's speech engine has no English voice.");
    QStringList notes;
    Speech_SetNoteSink([&notes](const QString &n) { notes << n; });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(Speech_Say(QStringLiteral("The house is very old, and the garden is large."), english),
             SpeechOutcome::Spoken);
    // Handing the text over does not wait for the voice to finish.
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(notes.isEmpty());
    // A language the engine lacks is a note, not a failure.
    QCOMPARE(Speech_Say(QStringLiteral("x"), QStringLiteral("qya")), SpeechOutcome::NoVoice);
    // Only this one note arrives, since the spoken English sentence gave none.
    QCOMPARE(notes.size(), 1);
    WENDREL_VERIFY_CLEAN(env);
}

QTEST_GUILESS_MAIN(TestSpeech)
#include "tst_speech.moc"
