#include "base/speech.h"

#include "base/collation.h"
#include "base/status.h"
#include "base/textfile.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>

namespace {

// Null until Speech_Engine first runs, and again after Speech_SetEngine(nullptr) or
// Speech_ResetRecords; the next Speech_Engine call then chooses from the environment again.
std::unique_ptr<SpeechEngine> g_engine;
std::function<void(const QString &)> g_noteSink;
// The troubles already noted: "engine", or "voice:<code>".
QSet<QString> g_noted;

// The key is recorded before the text goes out, so a trouble stays silent on later calls until
// g_noted is cleared; without a sink the text goes to the status line.
void note(const QString &key, const QString &text)
{
    if (g_noted.contains(key))
        return;
    g_noted.insert(key);
    if (g_noteSink)
        g_noteSink(text);
    else
        Status_OutPut(text);
}

} // namespace

StandInSpeechEngine::StandInSpeechEngine(QStringList languages, QString logFile)
    : m_languages(std::move(languages))
    , m_logFile(std::move(logFile))
{
}

SpeechEngine::SayResult StandInSpeechEngine::say(const QString &text, const QString &language)
{
    if (m_languages.isEmpty())
        return SayResult::NoEngine;
    // contains with Qt::CaseInsensitive compares whole codes: with the default list "en-gb" is
    // accepted, but "en" gives NoVoice.
    if (!m_languages.contains(language, Qt::CaseInsensitive))
        return SayResult::NoVoice;
    said.push_back({ text, language });
    if (!m_logFile.isEmpty()) {
        QString line = text;
        // Newlines become spaces so that each said text stays one "<language>\t<text>" line of the
        // log.
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        TextFile_Append(m_logFile, (language + QLatin1Char('\t') + line + QLatin1Char('\n')).toUtf8());
    }
    return SayResult::Spoken;
}

SpeechEngine &Speech_Engine()
{
    if (!g_engine) {
        if (qEnvironmentVariable("WENDREL_SPEECH") == QLatin1String("stand-in"))
            g_engine = std::make_unique<StandInSpeechEngine>(
                StandInSpeechEngine({ QStringLiteral("de-DE"), QStringLiteral("en-GB"), QStringLiteral("fr-FR") },
                                    qEnvironmentVariable("WENDREL_SPEECH_LOG")));
        else
            g_engine = Speech_NewQtEngine();
    }
    return *g_engine;
}

void Speech_SetEngine(std::unique_ptr<SpeechEngine> engine)
{
    g_engine = std::move(engine);
}

void Speech_SetNoteSink(std::function<void(const QString &)> sink)
{
    g_noteSink = std::move(sink);
}

void Speech_ResetRecords()
{
    g_noted.clear();
    g_engine.reset();
    g_noteSink = nullptr;
}

void Speech_NoteLate(SpeechEngine::SayResult result, const QString &language)
{
    if (result == SpeechEngine::SayResult::NoEngine)
        note(QStringLiteral("engine"),
             QStringLiteral("Vorlesen ist nicht möglich: Es ist keine Sprachausgabe des Systems verfügbar."));
    else if (result == SpeechEngine::SayResult::NoVoice)
        note(QStringLiteral("voice:") + language.toLower(),
             QStringLiteral("Vorlesen ist nicht möglich: Die Sprachausgabe hat keine Stimme für %1.")
                 .arg(Speech_LanguageName(language)));
}

void Speech_WarmUp()
{
    Speech_Engine().start();
}

SpeechOutcome Speech_Say(const QString &text, const QString &language)
{
    // Blank text or no language returns before Speech_Engine is called, so no engine is made and
    // nothing is noted.
    if (text.trimmed().isEmpty() || language.isEmpty())
        return SpeechOutcome::Nothing;
    SpeechEngine &engine = Speech_Engine();
    // An engine already Unavailable is not asked to speak; the result is NoEngine, as if say had
    // reported it.
    const SpeechEngine::SayResult r = engine.state() == SpeechEngine::State::Unavailable
        ? SpeechEngine::SayResult::NoEngine
        : engine.say(text, language);
    Speech_NoteLate(r, language);
    switch (r) {
    case SpeechEngine::SayResult::Spoken:
        return SpeechOutcome::Spoken;
    case SpeechEngine::SayResult::NoEngine:
        return SpeechOutcome::NoEngine;
    case SpeechEngine::SayResult::NoVoice:
        break;
    }
    return SpeechOutcome::NoVoice;
}

SpeechOutcome Speech_SayAsked(const QString &text, const QString &language, bool nativeSide)
{
    // The note below goes straight to the sink, not through note(), so it is repeated on every
    // call; blank text still goes to Speech_Say, which gives Nothing.
    if (!language.isEmpty() || text.trimmed().isEmpty())
        return Speech_Say(text, language);
    const QString text_ = QStringLiteral("Vorlesen: Für diese Lektion ist keine Sprache der %1 gewählt "
                                         "(\"Lektionen verwalten\", \"Details\").")
                              .arg(nativeSide ? QStringLiteral("Muttersprache") : QStringLiteral("Fremdsprache"));
    if (g_noteSink)
        g_noteSink(text_);
    else
        Status_OutPut(text_);
    return SpeechOutcome::Nothing;
}

QString Speech_LanguageName(const QString &code)
{
    if (code.isEmpty())
        return QStringLiteral("keine");
    static const struct {
        const char *code;
        const char *name;
    } names[] = {
        { "ar", "Arabisch" },    { "bg", "Bulgarisch" },    { "ca", "Katalanisch" },    { "cs", "Tschechisch" },
        { "da", "Dänisch" },     { "de", "Deutsch" },       { "el", "Griechisch" },     { "en", "Englisch" },
        { "eo", "Esperanto" },   { "es", "Spanisch" },      { "et", "Estnisch" },       { "fi", "Finnisch" },
        { "fr", "Französisch" }, { "ga", "Irisch" },        { "he", "Hebräisch" },      { "hi", "Hindi" },
        { "hr", "Kroatisch" },   { "hu", "Ungarisch" },     { "is", "Isländisch" },     { "it", "Italienisch" },
        { "ja", "Japanisch" },   { "ko", "Koreanisch" },    { "la", "Latein" },         { "lt", "Litauisch" },
        { "lv", "Lettisch" },    { "nb", "Norwegisch" },    { "nl", "Niederländisch" }, { "no", "Norwegisch" },
        { "pl", "Polnisch" },    { "pt", "Portugiesisch" }, { "ro", "Rumänisch" },      { "ru", "Russisch" },
        { "sk", "Slowakisch" },  { "sl", "Slowenisch" },    { "sr", "Serbisch" },       { "sv", "Schwedisch" },
        { "tr", "Türkisch" },    { "uk", "Ukrainisch" },    { "zh", "Chinesisch" },
    };
    // Only the primary subtag is looked up, lowercased, while the shown code keeps its form:
    // "EN-us" gives "Englisch (EN-us)", and "xx-YY" comes back unchanged.
    const QString language = code.section(QLatin1Char('-'), 0, 0).toLower();
    for (const auto &n : names) {
        if (language == QLatin1String(n.code))
            return QString::fromUtf8(n.name) + QStringLiteral(" (") + code + QLatin1Char(')');
    }
    return code;
}

QStringList Speech_Languages()
{
    const QStringList codes = Speech_Engine().languages();
    QStringList shown;
    for (const QString &c : codes)
        shown << Speech_LanguageName(c);
    QStringList ordered;
    // The positions Text_NameOrder gives for the shown names pick the codes, so "de-DE" (Deutsch)
    // comes before "en-GB" (Englisch).
    for (qsizetype i : Text_NameOrder(shown))
        ordered << codes[i];
    return ordered;
}

bool Speech_IsLanguageCode(const QString &code)
{
    // "en" and "zh-Hant-TW" match; "e", "en_GB" and "en-" do not; codes longer than 35 characters
    // fail before the pattern is tried.
    static const QRegularExpression form(QStringLiteral("^[A-Za-z]{2,3}(-[A-Za-z0-9]{1,8})*$"));
    return code.size() <= 35 && form.match(code).hasMatch();
}
