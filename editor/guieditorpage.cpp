#include "editor/guieditorpage.h"

#include "base/prompter.h"
#include "base/records.h"

#include <QPushButton>

EditorPage::EditorPage(PageHost *host, QWidget *parent)
    : MainPage(QStringLiteral("Editor"), 0, host, parent)
{
    picEditorGUI = new QWidget(this);
    picEditorGUI->setObjectName(QStringLiteral("picEditorGUI"));
    picEditorGUI->setGeometry(4, 24, 673, 496);
    picEditorGUI->hide();

    struct Cmd {
        int index;
        const char *caption;
        const char *tip;
        int left;
        bool enabled;
    };
    static const Cmd cmds[] = {
        { 0, "&Neu", "Erstellt eine neue, leere Lektion.", 120, true },
        { 2, "&Laden...", "Laden einer Lektion.", 1440, true },
        { 1, "&Speichern...", "Speichern der geladenen Lektion.", 2760, false },
        { 14, "&Importieren...", "Importieren einer Lektion.", 4080, true },
        { 13, "E&xportieren...", "Exportieren der geladenen Lektion.", 5400, false },
        { 4, "&Drucken...", "Drucken der Lektion.", 6720, false },
        { 3, "Schließen...", "Schließen des Editors.", 8820, false },
    };
    QStringList captions;
    std::vector<int> lefts;
    for (const Cmd &c : cmds) {
        captions << QString::fromUtf8(c.caption);
        lefts.push_back(c.left);
    }
    const std::vector<QPushButton *> buttons = Page_BottomButtons(this, captions, lefts);
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setToolTip(QString::fromUtf8(cmds[i].tip));
        buttons[i]->setEnabled(cmds[i].enabled);
        addCommand(cmds[i].index, buttons[i]);
    }
}

bool EditorPage::leave(int)
{
    if (!picEditorGUI->isVisible())
        return true;
    if (AppState.editor.changed) {
        const MsgResult r = MsgBox(QStringLiteral("Wenn Sie jetzt in eine andere Kategorie wechseln,\n"
                                                  "wird der Editor mitsamt seinen Daten geschlossen.\n"
                                                  "Dabei gehen die noch nicht gespeicherten Daten verloren!\n"
                                                  "\n"
                                                  "Soll der Editor wirklich geschlossen werden?"),
                                   MsgButtons::YesNo, MsgIcon::Exclamation, QStringLiteral("Schließen bestätigen"));
        if (r != MsgResult::Yes) {
            Editor_StatusOutPut_FileName();
            return false;
        }
    }
    Editor_Close(false);
    return true;
}

bool EditorPage::runCommand(int index)
{
    // The editor's grids, its files and printing arrive with the editor itself; until
    // then each button says so.
    switch (index) {
    case 0:
        notYetAvailable(QStringLiteral("Neue Lektion im Editor"));
        break;
    case 1:
        notYetAvailable(QStringLiteral("Lektion speichern"));
        break;
    case 2:
        notYetAvailable(QStringLiteral("Lektion in den Editor laden"));
        break;
    case 3:
        Editor_Close(true);
        break;
    case 4:
        notYetAvailable(QStringLiteral("Lektion drucken"));
        break;
    case 13:
        notYetAvailable(QStringLiteral("Lektion exportieren"));
        break;
    case 14:
        notYetAvailable(QStringLiteral("Lektion importieren"));
        break;
    default:
        break;
    }
    return false;
}

void EditorPage::Editor_Close(bool)
{
    picEditorGUI->hide();
    m_host->Page_ShowKeyHelpBar(false);
    AppState.editor.changed = false;
}

void EditorPage::Editor_StatusOutPut_FileName() { }
