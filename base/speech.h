#pragma once
// Reading texts aloud ("Vorlesen") through the system's speech engine.
//
// A SpeechEngine speaks a text in a language named by its BCP 47 code ("en-GB", "fr"). The
// program's engine is the Qt text-to-speech module (QtSpeechEngine, through
// speech-dispatcher and espeak-ng on Linux); tests and whole-program checks use the
// stand-in engine, which only records what it was asked to say. Speech_Engine() picks the
// stand-in when the environment says WENDREL_SPEECH=stand-in; each text it is given is then
// also appended, as "<language>\t<text>" in UTF-8, to the file WENDREL_SPEECH_LOG names.
//
// Speaking never waits for the voice: say() hands the text over and returns. The Qt engine
// starts in a thread of its own (speech-dispatcher can take long to answer, or never
// does): a text asked for meanwhile is spoken once it is ready. When there is
// no engine, or no voice for the language asked for, Speech_Say gives one note (through
// the note sink, by default the main window's status line) and otherwise does nothing;
// the same trouble is not noted again until the records are reset.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class SpeechEngine {
public:
    enum class State {
        Ready, // idle, can speak
        Speaking,
        Unavailable, // no engine, or it failed
    };
    enum class SayResult { Spoken, NoEngine, NoVoice };

    virtual ~SpeechEngine() = default;
    // Begins making the engine ready, without waiting for it.
    virtual void start() { }
    // The languages the engine has a voice for, as BCP 47 codes, without repeats.
    virtual QStringList languages() = 0;
    virtual State state() = 0;
    // Starts speaking `text` in `language` (a BCP 47 code) and returns at once; a text
    // being spoken is cut off.
    virtual SayResult say(const QString &text, const QString &language) = 0;
};

// The stand-in engine: speaks nothing, records every text with its language.
class StandInSpeechEngine : public SpeechEngine {
public:
    struct Said {
        QString text;
        QString language;
    };
    // `logFile`: where each said text is appended as well ("" for nowhere).
    explicit StandInSpeechEngine(QStringList languages
                                 = { QStringLiteral("de-DE"), QStringLiteral("en-GB"), QStringLiteral("fr-FR") },
                                 QString logFile = QString());

    QStringList languages() override { return m_languages; }
    State state() override { return m_languages.isEmpty() ? State::Unavailable : State::Ready; }
    SayResult say(const QString &text, const QString &language) override;

    std::vector<Said> said;

private:
    QStringList m_languages;
    QString m_logFile;
};

// The Qt text-to-speech module, started in a thread of its own at the first question put
// to it (or at start()). languages() waits for it up to startWaitMs, a text asked for
// before it is ready is spoken when it is; one that has waited giveUpMs gets the note that
// there is no engine.
std::unique_ptr<SpeechEngine> Speech_NewQtEngine(int startWaitMs = 1500, int giveUpMs = 5000);
// Starts the program's engine, so that it is ready when it is first needed.
void Speech_WarmUp();
// For an engine that finds out only later that a text could not be spoken: the note, as
// Speech_Say gives it.
void Speech_NoteLate(SpeechEngine::SayResult result, const QString &language);

// The program's engine: the one set last, else the stand-in (WENDREL_SPEECH=stand-in) or
// the Qt engine, made at the first call.
SpeechEngine &Speech_Engine();
// Replaces the program's engine (tests); null goes back to the choice by the environment.
void Speech_SetEngine(std::unique_ptr<SpeechEngine> engine);

// Where the notes about missing engines and voices go; null: the status line.
void Speech_SetNoteSink(std::function<void(const QString &)> sink);
// Forgets the notes given (each trouble is noted again) and the engine set.
void Speech_ResetRecords();

enum class SpeechOutcome {
    Spoken,
    Nothing, // no text, or no language chosen: nothing to say, nothing noted
    NoEngine,
    NoVoice,
};

// Says `text` in `language` ("" for none chosen: nothing happens). A missing engine or
// voice is noted once.
SpeechOutcome Speech_Say(const QString &text, const QString &language);

// The reading the user asked for (the "Vorlesen" button or its key): as Speech_Say, but
// when no language is chosen for that side of the unit the user is told so, each time.
SpeechOutcome Speech_SayAsked(const QString &text, const QString &language, bool nativeSide);

// A language's name as the lists show it: "Englisch (en-GB)"; the code alone for a
// language without a German name here. "" gives "keine".
QString Speech_LanguageName(const QString &code);
// The engine's languages, ordered by their shown names.
QStringList Speech_Languages();
// True for a well-formed BCP 47 language code of letters, digits and "-" ("en", "en-GB",
// "zh-Hant-TW").
bool Speech_IsLanguageCode(const QString &code);
