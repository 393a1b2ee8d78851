// The lesson manager's language lists: the languages of a unit's two sides for reading
// aloud, kept in the unit's language file beside it.

#include "lessonmanager/frmfilehandler.h"

#include "base/prompter.h"
#include "base/records.h"
#include "base/speech.h"
#include "lessonmanager/lessonmanager.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeWidget>

void frmFileHandler::Languages_Fill()
{
    const QStringList codes = Speech_Languages();
    for (QComboBox *box : cmbLanguage) {
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItem(Speech_LanguageName(QString()), QString());
        for (const QString &code : codes)
            box->addItem(Speech_LanguageName(code), code);
    }
}

void frmFileHandler::Languages_Show(const UnitLanguages &languages, bool enabled)
{
    const QString codes[2] = { languages.foreign, languages.native };
    for (int i = 0; i < 2; ++i) {
        QComboBox *box = cmbLanguage[size_t(i)];
        const QSignalBlocker quiet(box);
        int index = box->findData(codes[i]);
        if (index < 0) {
            // A language the engine has no voice for stays chosen and shown.
            box->addItem(Speech_LanguageName(codes[i]), codes[i]);
            index = box->count() - 1;
        }
        box->setCurrentIndex(index);
        box->setEnabled(enabled);
    }
}

UnitLanguages frmFileHandler::Languages_Chosen() const
{
    return { cmbLanguage[0]->currentData().toString(), cmbLanguage[1]->currentData().toString() };
}

void frmFileHandler::Languages_ShowForSelected()
{
    m_languagesUnit.clear();
    const QString name = txtFileName->text();
    const QTreeWidgetItem *item = lvFileList->currentItem();
    // Only a unit that is there and was read without fault has languages to change.
    if (!name.trimmed().isEmpty() && item && item->text(0) == name && !item->data(0, Qt::UserRole).toBool()) {
        const QString unit = LessonManager_UnitPath(selectedFolder(), name);
        if (QFileInfo(unit).isFile())
            m_languagesUnit = unit;
    }
    Languages_Show(m_languagesUnit.isEmpty() ? UnitLanguages() : UnitLanguages_Read(m_languagesUnit),
                   !m_languagesUnit.isEmpty());
}

void frmFileHandler::Languages_Changed()
{
    // When saving, the choice goes beside the unit once it is saved.
    if (AppState.loadPurpose == 1 || m_languagesUnit.isEmpty())
        return;
    Languages_Write(m_languagesUnit);
}

void frmFileHandler::Languages_Write(const QString &unitPath)
{
    const UnitLanguages chosen = Languages_Chosen();
    if (UnitLanguages_Read(unitPath) == chosen)
        return;
    const TextFileResult written = UnitLanguages_Write(unitPath, chosen);
    if (written.ok)
        return;
    MsgBox(QStringLiteral("Die Sprachen der Lektion konnten nicht gespeichert werden:\n%1\n%2")
               .arg(Path_LanguagesForm(unitPath), written.error),
           MsgButtons::OK, MsgIcon::Exclamation);
    // The lists show again what the unit has.
    if (AppState.loadPurpose != 1)
        Languages_Show(UnitLanguages_Read(unitPath), true);
}
