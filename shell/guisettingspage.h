#pragma once
// The settings page of the main window: the current user's help flags and fonts, the
// password change, the deletion of the account, the schedule of due entries, reading aloud
// after each answer and the update window. Entering the page
// fills it from the user's record; leaving it takes the flags back.

#include "base/guipage.h"

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

class DueSettingsBox;

class SettingsPage : public MainPage {
    Q_OBJECT
public:
    SettingsPage(PageHost *host, QWidget *parent);

    void enter() override;
    bool leave(int nextMode) override;

    // The current user's flags and fonts into the page, and the flags back.
    void Settings_LoadToGUI();
    void Settings_SaveFromGUI();
    void chkCheck2_Click(int index);
    // "&Passwort ändern...", "&Benutzer löschen..." and "Updatekontrolle...".
    void cmdUserDatas_Click(int index);
    // Deletes the current account after its password was typed; true when deleted.
    bool User_Delete();

    std::array<QCheckBox *, 5> chkCheck2 {}; // 0, 2, 3 here; 1 and 4 on the learning page
    std::array<QLabel *, 4> lblFont {};
    std::array<QCheckBox *, 8> CheckFonts {};
    std::array<QPushButton *, 5> cmdFontChange {};
    std::array<QPushButton *, 3> cmdUserDatas {};
    DueSettingsBox *m_due = nullptr;
    // "Nach jeder Antwort vorlesen": a setting of the user, not of an option set.
    QCheckBox *chkSpeakAfterAnswer = nullptr;
};
