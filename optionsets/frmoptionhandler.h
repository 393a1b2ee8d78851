#pragma once
// The option-set window: saves the current page's settings under a name ("Optionssatz
// speichern") or deletes saved sets ("Optionssätze verwalten"). It lists the sets of one
// kind, test or learning, from the user's options folder.

#include "optionsets/optionsetfile.h"

#include <QByteArray>
#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class frmOptionHandler : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Save, Manage };
    // `line` is the file line a save writes (unused when managing).
    frmOptionHandler(Mode mode, OptionSetKind kind, const QByteArray &line, QWidget *parent = nullptr);

    // Refills the list with the names of the saved sets.
    void Files_LoadToList();
    // Saves the page's settings under the typed name; closes the window when saved.
    void OptionFile_Save();
    // Deletes the set `name` (with or without its extension), asking first when `ask`.
    bool OptionFile_Delete(const QString &name, bool ask);

    // The name under which the set was saved, empty while nothing was saved.
    QString savedName() const { return m_saved; }

    QListWidget *lstOptionFiles = nullptr;
    QLabel *lblName = nullptr;
    QLineEdit *txtFileName = nullptr;
    std::array<QPushButton *, 3> cmdAction {};

private:
    void lstOptionFiles_Click();
    // The set chosen in the list: the selected one, else the current one.
    QListWidgetItem *chosenItem() const;

    Mode m_mode;
    OptionSetKind m_kind;
    QByteArray m_line;
    QString m_saved;
};

// Open the window modally and return when it closes: for saving the current page's
// settings (the saved name, or "" when nothing was saved) and for deleting sets.
QString OptionHandler_LoadSave(OptionSetKind kind, const QByteArray &line);
void OptionHandler_LoadManager(OptionSetKind kind);
