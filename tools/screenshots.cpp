// Developer tool: renders every page of the main window and the program's dialogs
// offscreen into PNG files, so a change to the windows can be looked at and compared
// picture by picture. Usage: QT_QPA_PLATFORM=offscreen wendrel_screenshots <folder>

#include "assistant/frmassist.h"
#include "lessonfiles/frmconvert.h"
#include "lessonfiles/unitfile.h"
#include "lessonmanager/frmfilehandler.h"
#include "base/appinfo.h"
#include "base/frmerror.h"
#include "shell/frmmain.h"
#include "shell/frmupdate.h"
#include "base/guiwindows.h"
#include "base/prompter.h"
#include "base/records.h"
#include "base/settings.h"
#include "base/textfile.h"
#include "users/accounts.h"
#include "users/frmlogin.h"
#include "users/frmnewpassword.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTreeWidget>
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

// A user's lessons as they might look after a few months: folders by language and topic,
// units with their dates, counts and notes.
void prepareLessons(const QString &userDir)
{
    struct Unit {
        const char *path;
        const char *created;
        int entries;
        const char *lastTest;
        const char *description;
        const char *notes;
    };
    static const Unit units[] = {
        { "Englisch/Wortschatz/Lektion 01 - Begrüßung", "03.09.2024", 24, "12.09.2024", "Begrüßen und Verabschieden",
          "Aus dem Kursbuch, Kapitel 1.#Übungen auf Seite 12." },
        { "Englisch/Wortschatz/Lektion 02 - Familie", "10.09.2024", 31, "19.09.2024", "Familie und Verwandtschaft",
          "" },
        { "Englisch/Wortschatz/Lektion 03 - Wohnen", "17.09.2024", 28, "00.00.0000", "", "" },
        { "Englisch/Wortschatz/Essen und Trinken", "24.09.2024", 45, "02.10.2024", "Im Restaurant bestellen", "" },
        { "Englisch/Wortschatz/Reisen", "01.10.2024", 38, "00.00.0000", "", "" },
        { "Englisch/Wortschatz/Farben und Formen", "28.08.2024", 16, "05.09.2024", "", "" },
        { "Englisch/Grammatik/Unregelmäßige Verben", "15.08.2024", 112, "30.09.2024", "", "" },
        { "Französisch/Anfänger/Zahlen bis 100", "05.10.2024", 100, "00.00.0000", "", "" },
        { "Latein/Lektion 1", "02.02.2024", 20, "14.02.2024", "", "" },
    };
    for (const Unit &u : units) {
        std::vector<MainVoc> vocs = Unit_NewVocs();
        vocs[0].Foreign = QStringLiteral("hello");
        vocs[0].Native = QStringLiteral("hallo");
        const UnitProps props { QString::fromUtf8(u.description), Text_HashToBreaks(QString::fromUtf8(u.notes)),
                                QString::fromLatin1(u.created), QString::fromLatin1(u.lastTest) };
        QByteArray bytes = Unit_Serialize(vocs, props, QStringLiteral("1.00"));
        // The count column shows the header's count, as a grown unit would have it.
        bytes.replace(QByteArray(";1;"), QByteArray(";") + QByteArray::number(u.entries) + ";");
        const QString path = userDir + QLatin1Char('/') + QString::fromUtf8(u.path) + QStringLiteral(".wdu");
        QDir().mkpath(QFileInfo(path).absolutePath());
        TextFile_WriteAll(path, bytes);
    }
    QDir().mkpath(userDir + QStringLiteral("/Spanisch"));
}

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
        save(&dlg, out, mode == frmNewPassword::Change ? QStringLiteral("password_change") : QStringLiteral("password_confirm"));
    }
    {
        frmError err(QStringLiteral("Fehler beim Speichern\nFRMMain_Test()\nFehler 5: Zugriff verweigert"), false, &main);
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
    {
        prepareLessons(AppInfo.usersDir + QStringLiteral("/Anna"));
        AppState.loadPurpose = 3;
        frmFileHandler files(&main);
        files.Form_Load();
        files.show();
        // A folder chosen, then a unit in it, as a user would click them.
        const auto folder
            = files.tvTreeView->findItems(QStringLiteral("Wortschatz"), Qt::MatchExactly | Qt::MatchRecursive);
        files.tvTreeView->setCurrentItem(folder.first());
        files.lvFileList->setFocus();
        files.lvFileList->setCurrentItem(files.lvFileList->topLevelItem(3));
        save(&files, out, QStringLiteral("filehandler_collapsed"));
        files.cmdAction_Click(2);
        save(&files, out, QStringLiteral("filehandler_expanded"));
        AppState.loadPurpose = 0;
    }
    return 0;
}
