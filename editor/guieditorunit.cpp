#include "editor/guieditorpage.h"

#include "base/appinfo.h"
#include "base/prompter.h"
#include "base/records.h"
#include "editor/editorlists.h"
#include "editor/guivocgrid.h"
#include "fonts/fonts.h"
#include "fonts/frmfontsettings.h"
#include "lessonfiles/unitfile.h"
#include "lessonmanager/frmfilehandler.h"

#include <QFileInfo>
#include <QLineEdit>

// The editor's unit and its grids: filling the grids from UnitVocs (after a load or an
// import), writing them back before the unit is saved, exported or printed, and saving
// and loading with the questions around them.

// ---- The grids and UnitVocs -------------------------------------------------------------

void EditorPage::EditorLists_Clear()
{
    EditorLists_ClearList(0);
    EditorLists_ClearList(1);
}

void EditorPage::EditorLists_ClearList(int listIndex)
{
    VocGrid *grid = FGList[size_t(listIndex)];
    // The cell the caption field named is gone with the rows.
    TXTCell[size_t(listIndex)]->clear();
    m_quietCells = true;
    grid->grid()->clearList();
    grid->setCurrentCell({ 1, 1 });
    m_quietCells = false;
}

void EditorPage::EditorLists_AddRow(int listIndex)
{
    FGList[size_t(listIndex)]->grid()->addRow();
    if (listIndex == 0) {
        UnitVocs.push_back(Unit_NewVocs().front());
    } else {
        const int main = FGList[0]->Row() - 1;
        if (main >= 0 && size_t(main) < UnitVocs.size())
            UnitVocs[size_t(main)].SubItems.emplace_back();
    }
}

bool EditorPage::EditorLists_RowIsEmpty(int row, int listIndex) const
{
    if (row < 1)
        return false; // the header row
    const VocGridModel *m = FGList[size_t(listIndex)]->grid();
    return row > m->Rows() || EditorLists_TextsEmpty(m->rowTexts(row));
}

namespace {
// The user's fonts for the four columns, when they are not all the standard font.
std::optional<std::array<QFont, 4>> userColumnFonts()
{
    if (!Settings_Font_UserHasChanged())
        return std::nullopt;
    std::array<QFont, 4> fonts;
    for (int k = 0; k < 4; ++k)
        fonts[size_t(k)] = Font_FromSetting(Font_OfKind(k));
    return fonts;
}
} // namespace

void EditorPage::Editor_ArrayLoadToGUI()
{
    // The secondary grid shows nothing of the new unit yet: it must not be written back.
    MainIndexofSubItems = -1;
    std::vector<GridRowTexts> rows;
    rows.reserve(UnitVocs.size());
    for (const MainVoc &m : UnitVocs)
        rows.push_back(EditorLists_RowOf(m));
    // Every row appended beyond the first two has its (empty) entry behind the unit's.
    const size_t loaded = UnitVocs.size();
    if (loaded > 2) {
        UnitVocs.reserve(2 * loaded - 2);
        UnitVocs.resize(2 * loaded - 2, Unit_NewVocs().front());
    }
    VocGridModel *m = FGList[0]->grid();
    m_quietCells = true;
    m->setRows(std::move(rows));
    if (const auto fonts = userColumnFonts())
        m->setFilledFonts(*fonts);
    m_quietCells = false;
    // The first row becomes current as after a fresh start: its sub entries are shown.
    FGList[0]->setCurrentCell({ 1, 1 });
    if (InputMode != 1)
        cellEntry(0);
    // The cell entry leaves the secondary grid alone while the lesson manager or the
    // import window is open; it must belong to row 1 all the same, or whatever is typed
    // into it would belong to no main entry.
    if (MainIndexofSubItems != 0)
        EditorLists_SubItems_Load();
    Editor_StatusOutPut_FileName();
}

void EditorPage::EditorLists_SubItems_Load()
{
    SubItemsAreLoading = true;
    MainIndexofSubItems = FGList[0]->Row() - 1;
    EditorLists_ClearList(1);
    if (MainIndexofSubItems >= 0 && size_t(MainIndexofSubItems) < UnitVocs.size()) {
        std::vector<GridRowTexts> rows;
        for (const SubItem &s : UnitVocs[size_t(MainIndexofSubItems)].SubItems)
            rows.push_back(EditorLists_RowOf(s));
        VocGridModel *m = FGList[1]->grid();
        m_quietCells = true;
        m->setRows(std::move(rows));
        if (const auto fonts = userColumnFonts())
            m->setFilledFonts(*fonts);
        FGList[1]->setCurrentCell({ 1, 1 });
        m_quietCells = false;
    }
    SubItemsAreLoading = false;
}

void EditorPage::EditorLists_SubItems_Save()
{
    if (MainIndexofSubItems < 0 || size_t(MainIndexofSubItems) >= UnitVocs.size())
        return;
    UnitVocs[size_t(MainIndexofSubItems)].SubItems = EditorLists_SubItemsFromRows(FGList[1]->grid()->rows());
}

void EditorPage::EditorLists_AllSave()
{
    const std::vector<GridRowTexts> &rows = FGList[0]->grid()->rows();
    const size_t n = std::min(rows.size(), UnitVocs.size());
    for (size_t k = 0; k < n; ++k) {
        MainVoc &m = UnitVocs[k];
        m.Foreign = rows[k][0];
        m.Native = rows[k][1];
        m.Pronun = rows[k][2];
        m.Remark = rows[k][3];
    }
    EditorLists_SubItems_Save();
}

void EditorPage::Editor_GridsToUnitVocs()
{
    if (InputMode == 1)
        Editor_SaveDirectInput();
    // The secondary grid holds the current texts only while it is being worked in; else
    // its entry already has them.
    const int active = AppState.editor.activeList;
    if (active == 0) {
        const int keep = MainIndexofSubItems;
        MainIndexofSubItems = -1;
        EditorLists_AllSave();
        MainIndexofSubItems = keep;
    } else {
        EditorLists_AllSave();
    }
}

// ---- A unit handed in by the import windows ---------------------------------------------

void EditorPage::Collection_TakeUnit(std::vector<MainVoc> vocs, const UnitProps &props)
{
    Editor_New();
    UnitVocs = std::move(vocs);
    AppState.editor.props = props;
    Editor_ArrayLoadToGUI();
    AppState.editor.changed = false;
    AppState.editor.unitPath.clear();
    Editor_StatusOutPut_FileName();
}

void EditorPage::Exchange_GridsToUnitVocs()
{
    Editor_GridsToUnitVocs();
}

// ---- Saving and loading -----------------------------------------------------------------

bool EditorPage::saveUnit()
{
    // The file always holds what the grids show.
    Editor_GridsToUnitVocs();
    if (!incompleteRowsConfirmed())
        return false;
    // The incomplete sub entries are not written; they come back should the unit not be
    // saved after all (the lesson manager cancelled, a failed write).
    std::vector<std::pair<size_t, std::vector<SubItem>>> incomplete;
    for (const SubItemPlace &at : EditorLists_IncompleteSubItems(UnitVocs)) {
        if (incomplete.empty() || incomplete.back().first != size_t(at.main))
            incomplete.emplace_back(size_t(at.main), UnitVocs[size_t(at.main)].SubItems);
    }
    EditorLists_DropIncompleteSubItems(UnitVocs);
    const bool wasChanged = AppState.editor.changed;
    AppState.editor.changed = true; // a save, and only a save, clears it

    AppState.loadPurpose = 1;
    const QString path = AppState.editor.unitPath;
    // A file deleted meanwhile (in the lesson manager) is not there to be overwritten:
    // the unit is saved as a new one.
    const bool fileExists = !path.isEmpty() && QFileInfo::exists(AppInfo.usersDir + QLatin1Char('/') + path);
    const bool sameFile = fileExists
        && MsgBox(QStringLiteral("Die Lektion\n\"") + path
                      + QStringLiteral("\"\nexistiert bereits.\n\nSollen die Änderungen in derselben Datei "
                                       "gespeichert werden (JA) oder in einer neuen Datei (NEIN)?"),
                  MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Speichern bestätigen"))
            == MsgResult::Yes;
    if (sameFile) {
        // The same file: the user is asked whether its progress goes too.
        if (Files_SaveUnit(AppInfo.usersDir + QLatin1Char('/') + path, false, 2))
            Editor_StatusOutPut_FileName();
    } else {
        frmFileHandler::Show(window());
    }
    AppState.loadPurpose = 0;

    const bool saved = !AppState.editor.changed;
    if (!saved) {
        AppState.editor.changed = wasChanged;
        for (auto &[main, subs] : incomplete) {
            if (main < UnitVocs.size())
                UnitVocs[main].SubItems = std::move(subs);
        }
    } else if (!incomplete.empty() && MainIndexofSubItems >= 0) {
        // The secondary grid shows what was written.
        EditorLists_SubItems_Load();
    }
    FGList[0]->setFocus();
    return saved;
}

bool EditorPage::unsavedChangesSettled(const QString &situation, MsgIcon icon, const QString &title)
{
    if (!isOpen() || !AppState.editor.changed)
        return true;
    // Enter saves: the one answer that loses nothing.
    switch (MsgBox(situation + QStringLiteral("\nSollen die Änderungen vorher gespeichert werden?"),
                   MsgButtons::SaveDiscardCancel, icon, title, MsgDefault::Affirmative)) {
    case MsgResult::Save:
        return saveUnit();
    case MsgResult::Discard:
        return true;
    default:
        return false;
    }
}

bool EditorPage::incompleteRowsConfirmed()
{
    const std::vector<SubItemPlace> places = EditorLists_IncompleteSubItems(UnitVocs);
    if (places.empty())
        return true;
    const int n = int(places.size());
    const QString count = n == 1 ? QStringLiteral("Eine Nebenvokabel ist unvollständig (Fremdsprache oder "
                                                  "Muttersprache fehlt) und wird nicht gespeichert.")
                                 : QStringLiteral("%1 Nebenvokabeln sind unvollständig (Fremdsprache oder "
                                                  "Muttersprache fehlt) und werden nicht gespeichert.")
                                       .arg(n);
    if (MsgBox(count
                   + QStringLiteral("\n\nSoll die Lektion trotzdem gespeichert werden?\n"
                                    "Wählen Sie \"Nein\", um zur ersten unvollständigen Zeile zurückzukehren."),
               MsgButtons::YesNo, MsgIcon::Exclamation, QStringLiteral("Speichern bestätigen"), MsgDefault::Negative)
        == MsgResult::Yes)
        return true;
    // Back to the first incomplete row: its main row, then the row in the secondary grid.
    if (InputMode == 1)
        Editor_ChangeMode(1);
    const SubItemPlace first = places.front();
    FGList[0]->setCurrentCell({ first.main + 1, 1 });
    EditorLists_SubItems_Load();
    FGList[1]->setCurrentCell({ first.sub + 1, 1 });
    FGList[1]->setFocus();
    AppState.editor.activeList = 1;
    return false;
}

void EditorPage::loadUnit()
{
    // A closed editor holds nothing that loading could lose.
    if (!unsavedChangesSettled(QStringLiteral("Das Laden einer neuen Lektion löscht alle nicht gespeicherten Daten."),
                               MsgIcon::Question, QStringLiteral("Laden bestätigen")))
        return;
    AppState.loadPurpose = 2;
    frmFileHandler::Show(window());
    AppState.loadPurpose = 0;
}
