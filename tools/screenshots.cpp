// Developer tool: renders every page of the main window and the program's dialogs
// offscreen into PNG files, so a change to the windows can be looked at and compared
// picture by picture. Usage: QT_QPA_PLATFORM=offscreen wendrel_screenshots <folder>

#include "assistant/frmassist.h"
#include "lessonfiles/frmconvert.h"
#include "base/appinfo.h"
#include "base/frmerror.h"
#include "shell/frmmain.h"
#include "shell/frmupdate.h"
#include "base/guiprompter.h"
#include "base/guiwindows.h"
#include "base/prompter.h"
#include "base/records.h"
#include "base/settings.h"
#include "users/accounts.h"
#include "users/frmlogin.h"
#include "users/frmnewpassword.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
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
        save(&assist, out, QStringLiteral("assist_00"));
        assist.cmbTopics_Click(0);
        for (int page = 1; page <= 12; ++page) {
            save(&assist, out, QStringLiteral("assist_%1").arg(page, 2, 10, QLatin1Char('0')));
            if (page < 12)
                assist.cmdNavigation_Click(0);
        }
    }
    {
        // One message box of each kind, through the program's own message-box module.
        GuiPrompter gui;
        Prompter_Install(&gui);
        const struct {
            MsgIcon icon;
            MsgButtons buttons;
            const char *name;
            const char *text;
        } boxes[] = {
            { MsgIcon::Critical, MsgButtons::OK, "msg_critical", "Das Passwort sollte mind. 3 Stellen besitzen!" },
            { MsgIcon::Exclamation, MsgButtons::OK, "msg_warning", "Eine Version von Wendrel läuft bereits." },
            { MsgIcon::Question, MsgButtons::YesNo, "msg_question", "Möchten Sie die Lektion speichern?" },
            { MsgIcon::Information, MsgButtons::OKCancel, "msg_information", "Sie können in Wendrel fortfahren." },
        };
        for (const auto &b : boxes) {
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    poll.stop();
                    QCoreApplication::processEvents();
                    box->grab().save(out + QLatin1Char('/') + QLatin1String(b.name) + QStringLiteral(".png"));
                    box->buttons().first()->click();
                }
            });
            poll.start(20);
            MsgBox(QString::fromUtf8(b.text), b.buttons, b.icon);
        }
        Prompter_Install(&prompter);
    }
    return 0;
}
