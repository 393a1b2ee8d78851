/*
 * Turns a (topic, page) pair into what the assistant window shows, using a fixed table of German
 * help texts. Assistant_Text picks the raw lines. Assistant_View adds the button captions, the
 * text height and the window caption. Assistant_ShownText converts line ends for the box and glues
 * the homepage and support addresses together. The captions also serve as commands:
 * Assistant_Navigate compares a clicked button's caption with the same constants Assistant_View
 * hands out, so both must keep using them, and Assistant_CopiedText strips the glue again for the
 * clipboard.
 */
#include "assistant/assistantdialogue.h"

#include "base/appinfo.h"

#include <vector>

namespace {

// These captions are both the button labels and the commands Assistant_Navigate recognises; a
// caption with other text would make its button do nothing.
const QString kNext = QStringLiteral("Weiter >");
const QString kBack = QStringLiteral("< Zurück");
const QString kTopics = QStringLiteral("Themen");

// The pages of the introduction, each a list of lines.
std::vector<QStringList> introductionPages()
{
    // Twelve entries, indices 0 to 11, which is the range Assistant_Text checks and
    // Assistant_LastPage reports for topic 1; adding or removing a page means changing both
    // numbers.
    return {
        { QStringLiteral("Zunächst Folgendes: Sie können mein Fenster mit Hilfe der Titelleiste verschieben, um volle "
                         "Sicht auf die Benutzeroberfläche zu bekommen."),
          QStringLiteral(" Mit dem \"X\" rechts oben schließen Sie das Fenster, um den Assistenten zu beenden."),
          QStringLiteral("Mit den Schaltflächen \"Weiter\" und \"Zurück\" blättern Sie durch die einzelnen "
                         "Hilfe-Seiten. Die Schaltfläche \"Themen\" bringt Sie zurück zur Startseite."),
          QStringLiteral("Bitte klicken Sie jetzt auf \"Weiter\", um zur nächsten Seite zu gelangen.") },
        { QStringLiteral(
            "Wendrel unterscheidet sich von anderen Windows-Programmen dadurch, dass es eine Vollbild-Oberfläche "
            "besitzt. D.h. Taskleiste und andere Windows Programme werden verdeckt. Dies hat den Vorteil, dass der "
            "Anwender sich voll und ganz auf seine Vokabeln konzentrieren kann.") },
        { QStringLiteral(
            "Auf der linken Seite sehen Sie die einzelnen Rubriken des Programmes (in Form von Schaltflächen). In "
            "jeder Rubrik können spezifische Arbeiten erledigt werden (so z.B. die Bearbeitung von Vokabellisten, das "
            "Lernen und Abfragen von Vokabeln etc.). Sie wechseln in eine Rubrik, indem Sie die entsprechende "
            "Schaltfläche anklicken. Verharren Sie einen Moment mit dem Mauszeiger über einer Schaltfläche, so wird "
            "eine Erklärung zur entsprechenden Rubrik angezeigt.") },
        { QStringLiteral("Klicken Sie die einzelnen Schaltflächen an, um sich in den Rubriken umzusehen. Sind Sie "
                         "fertig, so begeben Sie sich bitte in die Rubrik \"Editor\".") },
        { QStringLiteral("Im Editor können Sie vorhandene Vokabeln bearbeiten, d.h. erweitern, löschen oder neue, "
                         "eigene Vokabeln erstellen. Diese Vokabeln können dann später abgefragt oder gelernt werden."),
          QStringLiteral("In der unteren Hälfte des Bildschirms sehen Sie nun verschiedene Schaltflächen. Mit diesen "
                         "navigieren Sie innerhalb des Editors.") },
        { QStringLiteral(
            "Mit \"Neu\" erstellen Sie neue Vokabellisten. Die Schaltfläche \"Laden\" lädt eine bereits vorhandene "
            "Vokabelliste, um sie zu bearbeiten. Mit \"Speichern\" können Sie eine derzeitig geladene Vokabelliste als "
            "Lektion auf Ihrer Festplatte abspeichern. Mit \"Schließen\" können Sie das Bearbeiten einer Vokabelliste "
            "beenden, damit sie nicht mehr geändert werden kann. Näheres zur Bearbeitung von Vokabellisten finden Sie "
            "im Hilfethema \"Wie erstelle ich eigene Vokabeln\".") },
        { QStringLiteral(
            "Klicken Sie nun auf die Schaltfläche \"Lernen\". In dieser Rubrik können Sie Vokabeln lernen, welche "
            "Ihnen auf dem Bildschirm angezeigt werden. Das Programm zeigt zunächst die möglichen Einstellungen an. In "
            "diesem Fenster können Sie also angeben, wie Sie die Vokabeln gerne lernen möchten. U.a. können Sie die "
            "Einstellungen bezüglich Sprachrichtung, Vokabelanzeige und Anzeigedauer modifizieren. So passen Sie den "
            "Lernvorgang optimal an Ihren individuellen Lerntyp an. Ein Klick auf \"Start\" (rechts unten) startet "
            "dann die Abfrage.") },
        { QStringLiteral(
            "Begeben Sie sich nun in die Rubrik \"Abfrage\". In dieser Rubrik können Sie einstellen, welche Vokabeln "
            "abgefragt werden sollen. Dabei können Sie nicht nur zuvor erstellte Vokabellisten in die Abfrage "
            "einbeziehen, sondern u.a. auch noch festlegen, in welcher Reihenfolge diese abgefragt werden sollen. "
            "Insgestamt bietet Wendrel verschiedene Optionen an, um die Abfrage an den Lerntyp des Benutzers "
            "anzupassen. Die Schaltfläche \"Start\" startet auch hier die Abfrage.") },
        { QStringLiteral("In der Rubrik \"Einstellungen\", die Sie mit einem Klick auf die entsprechende Schaltfläche "
                         "erreichen, können Sie Wendrel einstellen. D.h. hier können Sie Einstellungen allgemeiner Art "
                         "vornehmen (z.B. den Assistenten ein- und ausblenden: Aktivieren Sie dazu einfach das "
                         "Kästchen neben \"Assistent aktivieren\").") },
        { QStringLiteral("Klicken Sie nun auf die Schaltfläche \"Info\". Hier finden Sie allgemeine Informationen zu "
                         "Wendrel. U.a. erfahren Sie hier die Versionsnummer des Programms. Wenn Sie die "
                         "Wendrel-Homepage besuchen, deren Adresse ebenfalls hier angegeben ist, können Sie dort nach "
                         "Aktualisierungen (Updates) für das Programm Ausschau halten.") },
        { QStringLiteral("Ein Klick auf die Schaltfläche \"Homepage\" bringt Sie direkt in Ihren Internet-Browser, der "
                         "Sie auf die Wendrel-Homepage führt: ")
          + AppInfo_Homepage()
          + QStringLiteral(". Dort finden Sie Updates und zusätzliche Informationen zu Wendrel.") },
        { QStringLiteral("Vielen Dank, dass Sie die Einführung in Wendrel durchgegangen sind."),
          QStringLiteral("Hilfe und Support erhalten Sie auch per eMail: ") + AppInfo_SupportAddress() },
    };
}

// Forbids a line break at its position without showing anything.
const QChar kWordJoiner(0x2060);
// Invisible, but offers a line break at its position.
const QChar kBreakHere(0x200B);

// The address with a word joiner between its characters and a zero-width space after "@".
QString keptWhole(const QString &address)
{
    // Trace for "ab@c": a, joiner, b, joiner, @, zero-width space, c; nothing follows the last
    // character.
    QString kept;
    for (qsizetype i = 0; i < address.size(); ++i) {
        kept += address[i];
        // Nothing goes after a high surrogate, so no joiner lands between the two halves of a
        // surrogate pair; the joiner follows the low half instead.
        if (i + 1 == address.size() || address[i].isHighSurrogate())
            continue;
        kept += address[i] == QLatin1Char('@') ? kBreakHere : kWordJoiner;
    }
    return kept;
}

} // namespace

QStringList Assistant_TopicTitles()
{
    return { QStringLiteral("Einführung in Wendrel") };
}

int Assistant_LastPage(int topic)
{
    // Only topic 1 has pages beyond 0; the start page and any unknown topic report 0, so "Weiter"
    // stays in place there.
    return topic == 1 ? 11 : 0;
}

QString Assistant_Text(int topic, int page)
{
    // The greeting of the start page; its CR LF becomes LF in Assistant_ShownText.
    if (topic == 0 && page == 0)
        return QStringLiteral("Guten Tag,\r\nIch bin Ihr Assistent und helfe Ihnen, sich in Wendrel zurechtzufinden. "
                              "Bitte wählen Sie ein Thema aus der Liste unten.");
    if (topic == 1 && page >= 0 && page <= 11) {
        // Built on the first call and kept for the rest of the run; the range check just above
        // keeps the index inside the twelve entries.
        static const std::vector<QStringList> pages = introductionPages();
        return pages[size_t(page)].join(QStringLiteral("\r\n"));
    }
    // Any other pair, including negative pages and topics beyond 1, yields an empty text, so the
    // window shows an empty box.
    return QString();
}

AssistantView Assistant_View(int topic, int page)
{
    AssistantView v;
    v.text = Assistant_Text(topic, page);
    // The start page shows the topic list instead of the navigation buttons, and its shorter text
    // height leaves room for the list below.
    if (topic == 0) {
        v.topicsVisible = true;
        v.textHeight = 97;
        v.caption = QStringLiteral("Assistent");
        return v;
    }
    const int last = Assistant_LastPage(topic);
    v.navigationVisible = true;
    v.textHeight = 121;
    // Page 0 is tested before the last page, so a topic whose last page is 0 still gets "Weiter"
    // and "Themen".
    if (page == 0) {
        v.navigation0 = kNext;
        v.navigation1 = kTopics;
    } else if (page == last) {
        v.navigation0 = kTopics;
        v.navigation1 = kBack;
    } else {
        v.navigation0 = kNext;
        v.navigation1 = kBack;
    }
    // One-based for the reader: page 4 of the introduction, with last page 11, gives "Assistent
    // (Seite 5/12)".
    v.caption = QStringLiteral("Assistent (Seite %1/%2)").arg(page + 1).arg(last + 1);
    return v;
}

QString Assistant_ShownText(int topic, int page)
{
    QString text = Assistant_Text(topic, page);
    // The dialogue table joins lines with CR LF; the box gets LF only.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Every occurrence of either address is replaced by its glued form; fitToTexts measures this
    // same shown text, so the sizes it computes include the joiners.
    for (const QString &address : { AppInfo_Homepage(), AppInfo_SupportAddress() })
        text.replace(address, keptWhole(address));
    return text;
}

QString Assistant_CopiedText(QString shown)
{
    // Removes every word joiner and zero-width space, wherever it came from, so the copy matches
    // the characters of the dialogue table.
    shown.remove(kWordJoiner);
    shown.remove(kBreakHere);
    return shown;
}

void Assistant_Navigate(const QString &caption, int *topic, int *page)
{
    // Clamps both ways: "Weiter" on the last page and "Zurück" on page 0 leave the page unchanged.
    // Only "Themen" changes the topic here; entering a topic goes through the combo box.
    if (caption == kNext) {
        *page = qMin(*page + 1, Assistant_LastPage(*topic));
    } else if (caption == kBack) {
        *page = qMax(*page - 1, 0);
    } else if (caption == kTopics) {
        *topic = 0;
        *page = 0;
    }
}
