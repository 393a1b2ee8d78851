// The editor's "Vorlesen" button: the current row of the grid being worked in, read in the
// languages chosen for the unit.

#include "editor/guieditorpage.h"

#include "base/guispeakbutton.h"
#include "base/guitwips.h"
#include "base/records.h"
#include "base/speech.h"
#include "editor/guivocgrid.h"
#include "lessonfiles/unitlanguages.h"

void EditorPage::buildSpeakButton()
{
    // At the right end of the main grid's caption bar, left of "Sonderzeichen".
    cmdSpeak = new SpeakButton(picEditorGUI, twips(375));
    cmdSpeak->move(twips(8820 - 375 - 45), twips(120));
    cmdSpeak->speak = [this](bool native) { speakRow(native); };
}

void EditorPage::speakRow(bool native)
{
    if (!isOpen())
        return;
    const VocGrid *grid = FGList[size_t(AppState.editor.activeList)];
    const int row = grid->Row();
    if (row < 1 || row > grid->grid()->Rows())
        return;
    const QString text = grid->grid()->TextMatrix(row, native ? 2 : 1);
    const UnitLanguages languages = UnitLanguages_OfUnit(AppState.editor.unitPath);
    Speech_SayAsked(text, native ? languages.native : languages.foreign, native);
}
