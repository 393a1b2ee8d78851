#pragma once
// The "Eigenschaften" panel of a unit, as the lesson manager and the import/export window
// show it under their engraved divider: the short description ("Kurzbeschreibung:", one
// line) and the user notes ("Benutzerhinweise:", several lines with a vertical scroll bar).
//
// Their texts go into the unit file, where "#" marks a line break and the quotation mark
// ends a field, so nothing may be pasted or dropped into them: keys, clicks and the focus
// empty the clipboard, "#" is dropped, the quotation mark becomes "'", and both boxes are
// held to the unit file's limits. The panel is built hidden; its window shows it with its
// details and fills and reads the boxes.
//
// The lesson manager's panel has one more row at its bottom: the languages of the unit's
// two sides for reading aloud ("Sprache Fremdsprache:", "Sprache Muttersprache:"), which
// are kept beside the unit, not in its file.

#include <QGroupBox>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class PropertiesPanel : public QGroupBox {
public:
    // What the unit file holds of the two texts.
    static constexpr int DescriptionLimit = 100;
    static constexpr int NotesLimit = 1000;

    enum class Arrangement {
        // Both boxes reach across the panel (the import/export window).
        Across,
        // The notes box leaves room beside it for a hint that the notes are the place for
        // rights and source notices (the lesson manager).
        BesideHint,
        // As BesideHint, with the row of the two language choices under the notes.
        BesideHintWithLanguages,
    };
    // The height in pixels the language row adds to the panel.
    static constexpr int LanguageRowHeight = 27;

    // Built hidden in `window` at `placeTwips` (left, top, width and height in twips).
    PropertiesPanel(Arrangement arrangement, const QRect &placeTwips, QWidget *window);

    std::array<QLabel *, 2> labels {}; // "Kurzbeschreibung:", "Benutzerhinweise:"
    QLineEdit *description = nullptr; // object name "txtProperty_0"
    QPlainTextEdit *notes = nullptr; // object name "txtProperty_1"
    QLabel *hint = nullptr; // "Label1", beside the notes only
    // "Sprache Fremdsprache:", "Sprache Muttersprache:" and their lists ("cmbLanguage_0",
    // "cmbLanguage_1"), with Arrangement::BesideHintWithLanguages only.
    std::array<QLabel *, 2> languageLabels {};
    std::array<QComboBox *, 2> languages {};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keepNotesToLimit();
    bool keyPress(QObject *box, const QString &text);
};

// The engraved divider above the panel: a grey and a white line ("Line_0", "Line_1"),
// one pixel each, across `widthTwips` of `window` from `topTwips` down.
std::array<QFrame *, 2> Gui_EngravedDivider(QWidget *window, int topTwips, int widthTwips);

// Empties the clipboard and, where the system has one, the selection.
void Gui_ClearClipboard();
