/*
 * The modal window for option sets of one kind, opened either to save the current page's settings
 * under a name or to delete saved sets. The constructor builds the fixed-size widgets, wires their
 * signals and fills the list from OptionSet_Names. A choice in the list, by mouse or keyboard,
 * goes through chosenItem into lstOptionFiles_Click, which copies the name into the text field and
 * sets the buttons. Save runs OptionFile_Save, which writes m_line through OptionSet_Write and
 * closes the window; Delete runs OptionFile_Delete, which removes the file and refills the list.
 * runHandler runs the window modally and returns savedName, which stays empty unless a save
 * succeeded.
 */
#include "optionsets/frmoptionhandler.h"

#include "base/errorreport.h"
#include "base/fileutil.h"
#include "base/guitwips.h"
#include "base/guiwindows.h"
#include "base/prompter.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

frmOptionHandler::frmOptionHandler(Mode mode, OptionSetKind kind, const QByteArray &line, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_mode(mode)
    , m_kind(kind)
    , m_line(line)
{
    setObjectName(QStringLiteral("frmOptionHandler"));
    setWindowTitle(mode == Mode::Save ? QStringLiteral("Optionssatz speichern")
                                      : QStringLiteral("Optionssätze verwalten"));
    setModal(true);
    setFixedSize(265, 205);

    lstOptionFiles = new QListWidget(this);
    lstOptionFiles->setObjectName(QStringLiteral("lstOptionFiles"));
    lstOptionFiles->setGeometry(4, 4, 165, 147);
    // The list keeps the order OptionSet_Names gives: the list widget's own sorting would
    // put capitals before small letters.
    lblName = new QLabel(QStringLiteral("Optionssatz:"), this);
    lblName->setGeometry(4, 160, 165, 17);
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->setGeometry(4, 180, 165, 21);
    // In Manage mode the name field cannot be typed in; it only shows the name of the chosen set.
    txtFileName->setEnabled(mode == Mode::Save);

    const QStringList captions { QStringLiteral("&Speichern"), QStringLiteral("&Löschen"),
                                 QStringLiteral("&Abbrechen") };
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(captions[i], this);
        b->setObjectName(QStringLiteral("cmdAction_%1").arg(i));
        b->setGeometry(176, 4 + 28 * i, 85, 25);
        cmdAction[size_t(i)] = b;
    }
    // Save is the Enter button but starts disabled until a name is present, and Delete stays
    // disabled until a set is chosen.
    cmdAction[0]->setDefault(true);
    cmdAction[0]->setEnabled(false);
    cmdAction[1]->setEnabled(false);

    // This enables Save for any non-empty text, including text that a list choice puts into the
    // field.
    connect(txtFileName, &QLineEdit::textChanged, this,
            [this](const QString &text) { cmdAction[0]->setEnabled(!text.isEmpty()); });
    // A set is chosen by a click or by the keyboard (arrow keys, Space) alike.
    connect(lstOptionFiles, &QListWidget::itemClicked, this, [this] { lstOptionFiles_Click(); });
    // A mouse click that changes the selection runs the handler twice, once here and once through
    // itemClicked; the second run sets the same values. The guard skips the handler when the
    // selection has become empty.
    connect(lstOptionFiles, &QListWidget::itemSelectionChanged, this, [this] {
        if (!lstOptionFiles->selectedItems().isEmpty())
            lstOptionFiles_Click();
    });
    connect(cmdAction[0], &QPushButton::clicked, this, [this] { OptionFile_Save(); });
    // Delete always asks first (ask is true) and acts on the set that chosenItem gives.
    connect(cmdAction[1], &QPushButton::clicked, this, [this] {
        if (QListWidgetItem *item = chosenItem())
            OptionFile_Delete(item->text(), true);
    });
    // Cancel leaves m_saved empty, so the caller gets an empty name back.
    connect(cmdAction[2], &QPushButton::clicked, this, &QDialog::reject);

    Files_LoadToList();
    if (mode == Mode::Save)
        txtFileName->setFocus();
}

void frmOptionHandler::Files_LoadToList()
{
    // Clearing first keeps a refill after a deletion from listing any name twice.
    lstOptionFiles->clear();
    lstOptionFiles->addItems(OptionSet_Names(m_kind));
}

QListWidgetItem *frmOptionHandler::chosenItem() const
{
    // The selection moves before the current item does when a key chooses a set.
    const QList<QListWidgetItem *> selected = lstOptionFiles->selectedItems();
    // With nothing selected, the current item stands in; with neither, the result is null and the
    // callers do nothing.
    return selected.isEmpty() ? lstOptionFiles->currentItem() : selected.first();
}

void frmOptionHandler::lstOptionFiles_Click()
{
    QListWidgetItem *item = chosenItem();
    if (!item)
        return;
    txtFileName->setText(item->text());
    // The setText above fires textChanged, which enables Save whenever the text is not empty; this
    // line runs afterwards and turns Save off again in Manage mode.
    cmdAction[0]->setEnabled(m_mode == Mode::Save);
    cmdAction[1]->setEnabled(true);
}

void frmOptionHandler::OptionFile_Save()
{
    QString name = txtFileName->text();
    const QString ending = QLatin1Char('.') + OptionSet_Extension(m_kind);
    // The typed text is checked before any ending is removed, so a name with a forbidden character
    // never reaches the path.
    if (!Name_IsValid(name) || name.isEmpty()) {
        MsgBox(QStringLiteral("Der Name enthält ein oder mehrere unzulässige Zeichen:\n/ \\ * \" ? | < > :"),
               MsgButtons::OK, MsgIcon::Critical);
        txtFileName->setFocus();
        return;
    }
    // A typed ending is dropped and the field shows the bare name: for a test set, "Abend.wdo1"
    // becomes "Abend", and OptionSet_Path adds the ending back exactly once.
    if (name.endsWith(ending)) {
        name.chop(ending.size());
        txtFileName->setText(name);
        // Only the ending was typed: no name is left to save under.
        if (name.isEmpty() || !Name_IsValid(name))
            return;
    }
    const QString path = OptionSet_Path(m_kind, name);
    if (File_Exists(path)) {
        const MsgResult answer = MsgBox(QStringLiteral("Eine Datei mit dem Namen \"%1\" existiert bereits.\n"
                                                       "Wollen Sie die Datei überschreiben?")
                                            .arg(name),
                                        MsgButtons::YesNo, MsgIcon::Critical, QStringLiteral("Bestätigung"), MsgDefault::Negative);
        // The question defaults to No; any answer other than Yes leaves the window open with the
        // name unchanged.
        if (answer != MsgResult::Yes)
            return;
    }
    // The new file replaces the old one in one step, so a failed write keeps the old set.
    const TextFileResult written = OptionSet_Write(path, m_line);
    if (!written.ok) {
        Error_Report(QStringLiteral("Optionssatz konnte nicht gespeichert werden!"),
                     QStringLiteral("frmOptionHandler_OptionFile_Save()"), written.error, 0);
        return;
    }
    // m_saved is set only after a successful write; runHandler hands it to the caller.
    m_saved = name;
    accept();
}

bool frmOptionHandler::OptionFile_Delete(const QString &name, bool ask)
{
    if (ask
        && MsgBox(QStringLiteral("Wollen Sie den Optionssatz \"%1\" wirklich löschen?").arg(name), MsgButtons::YesNo,
                  MsgIcon::Critical, QStringLiteral("Bestätigung"), MsgDefault::Negative)
            != MsgResult::Yes)
        return false;
    const QString ending = QLatin1Char('.') + OptionSet_Extension(m_kind);
    // Names from the list carry no ending, because OptionSet_Names strips it, so the ending is
    // usually appended here; a name that already ends in it is used as it stands.
    const QString fileName = name.endsWith(ending) ? name : name + ending;
    QString details;
    if (!OptionSet_Delete(OptionSet_Dir() + fileName, &details)) {
        OptionFile_ReportDeleteFailure(fileName, ask, details);
        // After a failed deletion the error is reported and the whole window closes, not just the
        // operation.
        reject();
        return false;
    }
    // No set is chosen after a deletion, so both buttons go off and the field empties; the refill
    // then drops the deleted name.
    cmdAction[0]->setEnabled(false);
    cmdAction[1]->setEnabled(false);
    txtFileName->clear();
    Files_LoadToList();
    return true;
}

namespace {

QString runHandler(frmOptionHandler::Mode mode, OptionSetKind kind, const QByteArray &line)
{
    // The guard object lives until this function returns, so it spans the whole modal run.
    FloatingWindowsAside aside;
    frmOptionHandler window(mode, kind, line, Gui_DialogParent());
    centreOnScreen(&window);
    // exec blocks until the window closes, whether by Save, Cancel or a failed deletion.
    window.exec();
    return window.savedName();
}

} // namespace

QString OptionHandler_LoadSave(OptionSetKind kind, const QByteArray &line)
{
    return runHandler(frmOptionHandler::Mode::Save, kind, line);
}

void OptionHandler_LoadManager(OptionSetKind kind)
{
    // Managing writes nothing, so the line stays empty and the returned name is discarded.
    runHandler(frmOptionHandler::Mode::Manage, kind, QByteArray());
}
