#pragma once
// The assistant: a small floating window of fixed help pages. This file holds its
// dialogue table (topic 0 is the start page, topic 1 "Einführung in Wendrel" with twelve
// pages) and the rules of its page navigation; assistant/frmassist.* is the window.

#include <QString>
#include <QStringList>

// The titles of the topics offered on the start page (topic n is entry n - 1).
QStringList Assistant_TopicTitles();
// The last page index of a topic: 11 for the introduction, 0 for any other topic.
int Assistant_LastPage(int topic);
// The text of (topic, page), lines joined with CR LF; empty for pages that do not exist.
QString Assistant_Text(int topic, int page);

// What the window shows on (topic, page).
struct AssistantView {
    bool navigationVisible = false;
    bool topicsVisible = false;
    QString navigation0; // caption of cmdNavigation(0)
    QString navigation1; // caption of cmdNavigation(1)
    int textHeight = 97; // height of txtDialog in pixels
    QString caption; // window caption
    QString text;
};
AssistantView Assistant_View(int topic, int page);

// The text of (topic, page) as the window shows it: lines end in LF, and the homepage and
// support addresses stay whole when the lines wrap. Inside an address a line may break only
// after its "@" (mailbox and domain on two lines when the address is wider than the box),
// never after "//", a dot or a hyphen: invisible word joiners (U+2060) hold the characters
// together and a zero-width space (U+200B) follows the "@".
QString Assistant_ShownText(int topic, int page);
// Text copied out of the window, without the invisible characters of Assistant_ShownText,
// so that a copied address works in a mail program or a browser.
QString Assistant_CopiedText(QString shown);

// A click on a navigation button, by its current caption: "Weiter >" goes one page on,
// "< Zurück" one page back, "Themen" back to the start page. Unknown captions do nothing.
void Assistant_Navigate(const QString &caption, int *topic, int *page);
