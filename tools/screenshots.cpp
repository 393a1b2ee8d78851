// Developer tool: renders every page of the main window and the program's dialogs
// offscreen into PNG files, so a change to the windows can be looked at and compared
// picture by picture. Usage: QT_QPA_PLATFORM=offscreen wendrel_screenshots <folder>

#include "assistant/frmassist.h"
#include "base/appinfo.h"
#include "base/frmerror.h"
#include "base/guiwindows.h"
#include "base/prompter.h"
#include "base/records.h"
#include "base/settings.h"
#include "editor/frmfontsettings.h"
#include "editor/frmkeys.h"
#include "editor/guieditorpage.h"
#include "editor/guivocgrid.h"
#include "lessonfiles/frmconvert.h"
#include "lessonfiles/unitfile.h"
#include "shell/frmmain.h"
#include "shell/frmupdate.h"
#include "users/accounts.h"
#include "users/frmlogin.h"
#include "users/frmnewpassword.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Answers every box with its default button; nothing is shown.
class SilentPrompter : public Prompter {
public:
    MsgResult message(const MsgRequest &request) override
    {
        return request.buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::OK;
    }
    QString input(const InputRequest &) override { return QString(); }
    void beep() override { }
};

void save(QWidget *w, const QString &folder, const QString &name)
{
    QCoreApplication::processEvents();
    w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: wendrel_screenshots <folder>\n";
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);

    QTemporaryDir tmp;
    qputenv("XDG_DATA_HOME", QFile::encodeName(tmp.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp.path() + QStringLiteral("/config")));
    QApplication::setApplicationName(QStringLiteral("Wendrel"));
    static SilentPrompter prompter;
    Prompter_Install(&prompter);
    Gui_ApplyProgramFont();

    // A fresh store in the temporary folders, as at a first start.
    AppInfo_Init();
    Settings_Load();
    Account_Create(QStringLiteral("Anna"), QStringLiteral("pw"), 0);
    Users[1].isNew = false;
    Users[1].helpTextsActive = 1;
    AppState.userIndex = 1;

    FRMMain main;
    main.resize(792, 645);
    main.Form_Load();
    main.show();
    save(&main, out, QStringLiteral("main_0_start"));
    static const char *const pages[] = { "", "editor", "learning", "test", "settings", "crossword", "info" };
    for (int mode = 1; mode <= 6; ++mode) {
        main.Mode_Switch(mode);
        save(&main, out, QStringLiteral("main_%1_%2").arg(mode).arg(QLatin1String(pages[mode])));
    }

    // The editor with a small unit, in list mode and in direct-input mode, its palette and
    // the font dialog.
    {
        Users[1].buttonHelpActive = 1;
        main.Mode_Switch(1);
        Editor_New();
        UnitVocs = Unit_NewVocs();
        UnitVocs.resize(6);
        const char *const words[6][4] = {
            { "to overcome", "überwinden", "[ˌəʊvəˈkʌm]", "unregelmäßig" },
            { "reluctant", "widerwillig", "", "" },
            { "la señora", "die Dame", "", "Anrede" },
            { "l'été", "der Sommer", "", "" },
            { "Œuvre", "das Werk", "", "" },
            { "a grievance", "die Beschwerde", "", "" },
        };
        for (size_t k = 0; k < 6; ++k) {
            UnitVocs[k].Foreign = QString::fromUtf8(words[k][0]);
            UnitVocs[k].Native = QString::fromUtf8(words[k][1]);
            UnitVocs[k].Pronun = QString::fromUtf8(words[k][2]);
            UnitVocs[k].Remark = QString::fromUtf8(words[k][3]);
            UnitVocs[k].SubItems = { SubItem {
                QStringLiteral("she overcame her fear"), QStringLiteral("sie überwand ihre Angst"), {}, {} } };
        }
        AppState.editor.unitPath = QStringLiteral("Anna/Englisch/Verben.wdu");
        Editor_ArrayLoadToGUI();
        EditorPage *editor = main.editorPage();
        editor->FGList[0]->setCurrentCell({ 3, 1 });
        save(&main, out, QStringLiteral("editor_list_mode"));
        editor->Editor_ChangeMode(0);
        save(&main, out, QStringLiteral("editor_direct_input"));
        editor->Editor_ChangeMode(0);
        editor->cmdKeys_Click(0);
        if (FRMKeys *keys = editor->palette())
            save(keys, out, QStringLiteral("editor_palette"));
        editor->Editor_Close(false);
        frmFontSettings fonts(&main);
        fonts.Tag = 0;
        fonts.GUI_Initialize();
        fonts.show();
        save(&fonts, out, QStringLiteral("font_dialog"));
        main.Mode_Switch(4);
    }
    {
        FRMLogin login(&main, &main);
        login.Form_Load();
        login.show();
        save(&login, out, QStringLiteral("login"));
    }
    for (auto mode : { frmNewPassword::Change, frmNewPassword::Confirm }) {
        frmNewPassword dlg(mode, &main);
        dlg.Form_Load();
        dlg.show();
        save(&dlg, out,
             mode == frmNewPassword::Change ? QStringLiteral("password_change") : QStringLiteral("password_confirm"));
    }
    {
        frmError err(QStringLiteral("Fehler beim Speichern\nFRMMain_Test()\nFehler 5: Zugriff verweigert"), false,
                     &main);
        err.show();
        save(&err, out, QStringLiteral("error"));
    }
    {
        frmUpdate upd(&main);
        upd.show();
        save(&upd, out, QStringLiteral("update"));
    }
    {
        FRMConvert conv(&main);
        conv.show();
        save(&conv, out, QStringLiteral("convert"));
    }
    {
        frmAssist assist(&main, &main);
        assist.Form_Load();
        for (int page = 1; page <= 12; ++page) {
            save(&assist, out, QStringLiteral("assist_%1").arg(page, 2, 10, QLatin1Char('0')));
            if (assist.cmdNavigation[1]->isEnabled())
                assist.cmdNavigation_Click(1);
        }
    }
    return 0;
}
