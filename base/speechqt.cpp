// The Qt text-to-speech module as the program's speech engine. QTextToSpeech lives in a
// thread of its own: opening speech-dispatcher can take long or never end (a server that
// hangs), and the window must not wait for it. The thread is detached, so that a hung
// start never holds up the end of the program either; a started engine is closed by its
// thread when the engine object goes, which the program does before the application ends.

#include "base/speech.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QObject>
#include <QTextToSpeech>
#include <QTimer>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// What the GUI side and the speech thread share.
struct Channel {
    enum class Status { Starting, Ready, Failed };
    std::mutex mutex;
    std::condition_variable changed;
    Status status = Status::Starting;
    QStringList languages; // BCP 47 codes of the voices, once Ready
    std::deque<std::pair<QString, QString>> queue; // text, code to speak
    bool quit = false; // the engine is to end
    bool ended = false; // the thread has closed the engine and ends
};

// The locale of `locales` for a BCP 47 code: the exact language and region first, else
// the language in any region; -1 for none.
qsizetype localeFor(const QList<QLocale> &locales, const QString &code)
{
    const QString wanted = code.toLower();
    const QString wantedLanguage = wanted.section(QLatin1Char('-'), 0, 0);
    qsizetype sameLanguage = -1;
    for (qsizetype i = 0; i < locales.size(); ++i) {
        const QString name = locales[i].bcp47Name().toLower();
        if (name == wanted)
            return i;
        if (sameLanguage < 0 && name.section(QLatin1Char('-'), 0, 0) == wantedLanguage)
            sameLanguage = i;
    }
    return sameLanguage;
}

// The speech thread: starts the engine, then speaks what is queued, the newest text
// cutting off the one being spoken.
void speechThread(std::shared_ptr<Channel> channel)
{
    QTextToSpeech *speech = nullptr;
    if (!QTextToSpeech::availableEngines().isEmpty())
        speech = new QTextToSpeech; // kept until the program ends
    const bool ok = speech && speech->state() != QTextToSpeech::Error;
    const QList<QLocale> locales = ok ? speech->availableLocales() : QList<QLocale>();
    {
        std::lock_guard<std::mutex> lock(channel->mutex);
        channel->status = ok ? Channel::Status::Ready : Channel::Status::Failed;
        for (const QLocale &l : locales) {
            const QString code = l.bcp47Name();
            if (Speech_IsLanguageCode(code) && !channel->languages.contains(code))
                channel->languages << code;
        }
    }
    channel->changed.notify_all();
    for (;;) {
        std::pair<QString, QString> next;
        {
            std::unique_lock<std::mutex> lock(channel->mutex);
            channel->changed.wait(lock, [&] { return channel->quit || (ok && !channel->queue.empty()); });
            if (channel->quit)
                break;
            next = channel->queue.back(); // only the newest is worth saying
            channel->queue.clear();
        }
        const qsizetype i = localeFor(locales, next.second);
        if (i < 0)
            continue;
        speech->stop();
        if (speech->locale() != locales[i])
            speech->setLocale(locales[i]);
        speech->say(next.first);
    }
    // Closing the engine stops the voice and its connection's own thread.
    delete speech;
    {
        std::lock_guard<std::mutex> lock(channel->mutex);
        channel->ended = true;
    }
    channel->changed.notify_all();
}

class QtSpeechEngine : public SpeechEngine {
public:
    QtSpeechEngine(int startWaitMs, int giveUpMs)
        : m_startWaitMs(startWaitMs)
        , m_giveUpMs(giveUpMs)
    {
    }

    // The thread is asked to close the engine and given a moment for it; one that still
    // hangs in its start is left behind.
    ~QtSpeechEngine() override
    {
        if (!m_started)
            return;
        std::unique_lock<std::mutex> lock(m_channel->mutex);
        m_channel->quit = true;
        m_channel->changed.notify_all();
        if (m_channel->status != Channel::Status::Starting)
            m_channel->changed.wait_for(lock, std::chrono::seconds(2), [&] { return m_channel->ended; });
    }

    void start() override
    {
        if (m_started)
            return;
        m_started = true;
        m_clock.start();
        std::thread(speechThread, m_channel).detach();
    }

    QStringList languages() override
    {
        start();
        std::unique_lock<std::mutex> lock(m_channel->mutex);
        m_channel->changed.wait_for(lock, std::chrono::milliseconds(m_startWaitMs),
                                    [&] { return m_channel->status != Channel::Status::Starting; });
        return m_channel->status == Channel::Status::Ready ? m_channel->languages : QStringList();
    }

    State state() override
    {
        start();
        switch (status()) {
        case Channel::Status::Failed:
            return State::Unavailable;
        case Channel::Status::Starting:
            return m_clock.elapsed() > m_giveUpMs ? State::Unavailable : State::Ready;
        case Channel::Status::Ready:
            break;
        }
        return State::Ready;
    }

    SayResult say(const QString &text, const QString &language) override
    {
        start();
        switch (status()) {
        case Channel::Status::Failed:
            return SayResult::NoEngine;
        case Channel::Status::Starting:
            // Said once the engine is ready; the newest text asked for wins.
            m_pending = { text, language };
            waitForStart();
            return SayResult::Spoken;
        case Channel::Status::Ready:
            break;
        }
        return queue(text, language);
    }

private:
    Channel::Status status()
    {
        std::lock_guard<std::mutex> lock(m_channel->mutex);
        return m_channel->status;
    }

    SayResult queue(const QString &text, const QString &language)
    {
        {
            std::lock_guard<std::mutex> lock(m_channel->mutex);
            bool voice = false;
            for (const QString &code : m_channel->languages) {
                if (code.section(QLatin1Char('-'), 0, 0)
                        .compare(language.section(QLatin1Char('-'), 0, 0), Qt::CaseInsensitive)
                    == 0)
                    voice = true;
            }
            if (!voice)
                return SayResult::NoVoice;
            m_channel->queue.emplace_back(text, language);
        }
        m_channel->changed.notify_all();
        return SayResult::Spoken;
    }

    // Looks in on the starting engine from the window's event loop until it is ready (the
    // pending text is said), failed or has taken too long (the note is given).
    void waitForStart()
    {
        if (m_watch.isActive())
            return;
        m_watch.setInterval(100);
        QObject::connect(&m_watch, &QTimer::timeout, &m_watch, [this] {
            const Channel::Status s = status();
            if (s == Channel::Status::Starting && m_clock.elapsed() <= m_giveUpMs)
                return;
            m_watch.stop();
            QObject::disconnect(&m_watch, nullptr, nullptr, nullptr);
            const auto [text, language] = m_pending;
            m_pending = {};
            const SayResult r = s == Channel::Status::Ready ? queue(text, language) : SayResult::NoEngine;
            Speech_NoteLate(r, language);
        });
        m_watch.start();
    }

    const int m_startWaitMs;
    const int m_giveUpMs;
    std::shared_ptr<Channel> m_channel = std::make_shared<Channel>();
    bool m_started = false;
    QElapsedTimer m_clock;
    QTimer m_watch;
    std::pair<QString, QString> m_pending;
};

} // namespace

std::unique_ptr<SpeechEngine> Speech_NewQtEngine(int startWaitMs, int giveUpMs)
{
    return std::make_unique<QtSpeechEngine>(startWaitMs, giveUpMs);
}
